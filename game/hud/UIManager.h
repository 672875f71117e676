#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Trevane {
class CoinsCounter;
}

namespace Vorn {

class NicknameView;

// The level's screen pages (objects carrying a BasePage), switched as the race goes: start,
// gameplay, then win or lose. Shows the saved money, counts the reward, makes the name tags.
class UIManager : public Engine::Component {
public:
    enum class Page { Start, Gameplay, Win, Lose };

    Engine::Ref<Engine::GameObject> startLevelPage;
    Engine::Ref<Engine::GameObject> gameplayPage;      // shows and hides the name tags
    Engine::Ref<Engine::GameObject> nicknameTagLayer;  // parent of the name tags, on the gameplay page
    Engine::Ref<Engine::GameObject> winPage;
    Engine::Ref<Engine::GameObject> losePage;
    Engine::Ref<NicknameView> nicknameViewPrefab;
    Engine::Ref<Trevane::CoinsCounter> coinsCounter;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

    void OpenGameplayPage();
    void OpenWinPage();
    void OpenLosePage();
    // Counts the amount up on the page just shown; the saved money is not touched here.
    void AddEarnedMoney(int value);
    NicknameView* SpawnNicknameView();

    Page CurrentPage() const { return _page; }
    int EarnedMoney() const { return _earnedMoney; }

private:
    void Switch(const Engine::Ref<Engine::GameObject>& from, const Engine::Ref<Engine::GameObject>& to, Page page);

    Page _page = Page::Start;
    int _earnedMoney = 0;
};

}  // namespace Vorn
