#include "game/hud/UIManager.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/hud/NicknameView.h"

namespace Vorn {

void UIManager::Serialize(Engine::Archive& a) { a("nicknameViewPrefab", nicknameViewPrefab)("gameplayPage", gameplayPage); }

NicknameView* UIManager::SpawnNicknameView() {
    NicknameView* prefab = nicknameViewPrefab.Get();
    if (!prefab) {
        Engine::Log::Error("UIManager '{}' has no nickname tag template", gameObject().name());
        return nullptr;
    }
    Engine::GameObject* page = gameplayPage.Get();
    return world().Instantiate(*prefab, page ? &page->transform() : &transform());
}

}  // namespace Vorn
