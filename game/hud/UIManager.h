#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vorn {

class NicknameView;

// The level's screen pages, as far as the race switches them.
class UIManager : public Engine::Component {
public:
    enum class Page { Start, Gameplay, Win, Lose };

    Engine::Ref<NicknameView> nicknameViewPrefab;
    Engine::Ref<Engine::GameObject> gameplayPage;  // parent of the name tags

    void Serialize(Engine::Archive& a) override;

    void OpenGameplayPage() { _page = Page::Gameplay; }
    void OpenWinPage() { _page = Page::Win; }
    void OpenLosePage() { _page = Page::Lose; }
    // Animates the earned amount on screen; the saved money is not touched here.
    void AddEarnedMoney(int value) { _earnedMoney += value; }
    NicknameView* SpawnNicknameView();

    Page CurrentPage() const { return _page; }
    int EarnedMoney() const { return _earnedMoney; }

private:
    Page _page = Page::Start;
    int _earnedMoney = 0;
};

}  // namespace Vorn
