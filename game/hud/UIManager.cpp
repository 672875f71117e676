#include "game/hud/UIManager.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/race/RaceServices.h"
#include "game/racers/NicknameView.h"
#include "uikit/BasePage.h"
#include "uikit/CoinFlight.h"
#include "uikit/CoinsCounter.h"
#include "uikit/EarnedCoinsPanel.h"

namespace Vorn {

using Engine::GameObject;
using Engine::Ref;

namespace {
Trevane::BasePage* PageOf(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o ? o->GetComponent<Trevane::BasePage>() : nullptr;
}
}  // namespace

void UIManager::Serialize(Engine::Archive& a) {
    a("startLevelPage", startLevelPage)("gameplayPage", gameplayPage)("winPage", winPage)("losePage", losePage)(
        "nicknameViewPrefab", nicknameViewPrefab)("coinsCounter", coinsCounter)("nicknameTagLayer", nicknameTagLayer);
}

void UIManager::OnCreate() {
    // A counter found among the children replaces the one read from data; without one, the data's
    // reference stays.
    if (auto* found = GetComponentInChildren<Trevane::CoinsCounter>()) coinsCounter = found;
}

void UIManager::OnBeforeFirstFrame() {
    if (Trevane::BasePage* start = PageOf(startLevelPage)) start->Show();
    if (Trevane::CoinsCounter* counter = coinsCounter.Get()) counter->SetValue(RaceServices::SavedMoney());
}

void UIManager::Switch(const Ref<GameObject>& from, const Ref<GameObject>& to, Page page) {
    // Recorded before the pages change, so code run by Hide or Show already reads the new page. It
    // changes even when a page object or its BasePage is missing.
    _page = page;
    if (Trevane::BasePage* hidden = PageOf(from)) hidden->Hide();
    if (Trevane::BasePage* shown = PageOf(to)) shown->Show();
}

void UIManager::OpenGameplayPage() { Switch(startLevelPage, gameplayPage, Page::Gameplay); }
void UIManager::OpenWinPage() { Switch(gameplayPage, winPage, Page::Win); }
void UIManager::OpenLosePage() { Switch(gameplayPage, losePage, Page::Lose); }

// Looked up on each call among the active pages, so the panel is the one just shown; the
// coins fly from it into the counter while both count.
void UIManager::AddEarnedMoney(int value) {
    _earnedMoney += value;
    auto* panel = GetComponentInChildren<Trevane::EarnedCoinsPanel>();
    if (panel) panel->AnimateTo(value);
    if (auto* counter = GetComponentInChildren<Trevane::CoinsCounter>()) counter->Add(value);
    auto* flight = GetComponentInChildren<Trevane::CoinFlight>();
    auto* from = panel ? panel->GetComponent<Engine::RectTransform>() : nullptr;
    // An amount of 0 still reaches the panel and the counter, but sends no coins; without a panel
    // there is no place for them to start from.
    if (flight && from && value > 0) flight->Fly(*from);
}

NicknameView* UIManager::SpawnNicknameView() {
    NicknameView* prefab = nicknameViewPrefab.Get();
    if (!prefab) {
        Engine::Log::Error("UIManager '{}' has no nickname tag template", gameObject().name());
        return nullptr;
    }
    // Falls back from the tag layer to the gameplay page, then to this object, so a tag always
    // gets a parent.
    GameObject* page = nicknameTagLayer ? nicknameTagLayer.Get() : gameplayPage.Get();
    return world().Instantiate(*prefab, page ? &page->transform() : &transform());
}

}  // namespace Vorn
