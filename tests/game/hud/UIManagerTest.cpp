/*
 * Walks the HUD through its pages, from start through gameplay to win or lose and back to a fresh
 * level, and checks what is visible, which page is current and what the labels read. Input goes in
 * as clicks, keys or gamepad buttons, while race outcomes are forced directly on the level. Pages
 * and money counters are animated, so each check depends on how many seconds have passed since the
 * last step. Saved money is the reference that the counters must end up at.
 */
#include "game/hud/UIManager.h"

#include "engine/ui/CanvasGroup.h"
#include "game/racers/Player.h"
#include "tests/game/hud/HudScene.h"
#include "uikit/CoinFlight.h"

#include <string>

using namespace Engine;
using Vorn::UIManager;

namespace {
// std::stoi throws on a label that does not begin with a number, which fails the test, but it
// ignores text after the digits.
int Number(const std::string& label) { return std::stoi(label); }
}  // namespace

struct UIManagerTest : HudScene {};

TEST_F(UIManagerTest, OnlyTheStartPageShowsAtFirstAndItFadesIn) {
    Launch();
    EXPECT_TRUE(Shown("StartPage"));
    EXPECT_FALSE(Shown("GameplayPage"));
    EXPECT_FALSE(Shown("WinPage"));
    EXPECT_FALSE(Shown("LosePage"));
    // Checked before any waiting, while the fade is still running. The 0.8 seconds that follow are
    // enough to finish it.
    EXPECT_LT(Get<CanvasGroup>("StartPage")->alpha, 1);
    Seconds(0.8f);
    EXPECT_EQ(Get<CanvasGroup>("StartPage")->alpha, 1);
}

// Every way to press Start goes through the UI: the button, and its default-control keys.
struct StartControl {
    const char* name;
    std::function<void(HudScene&)> press;
};
struct StartsTheRace : UIManagerTest, ::testing::WithParamInterface<StartControl> {};

TEST_P(StartsTheRace, StartOpensTheGameplayPageOnce) {
    Launch();
    int started = 0;
    // Subscribed before the first press, so a start raised by either press is counted.
    Level()->OnLevelStarted.Add([&] { ++started; });
    Seconds(0.8f);
    GetParam().press(*this);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Ui()->CurrentPage(), UIManager::Page::Gameplay);
    EXPECT_TRUE(Shown("GameplayPage"));
    GetParam().press(*this);  // the start page is fading out: no second start
    EXPECT_EQ(started, 1);
    Seconds(0.8f);
    EXPECT_FALSE(Shown("StartPage"));
    EXPECT_EQ(Get<CanvasGroup>("GameplayPage")->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, StartsTheRace,
                         ::testing::Values(StartControl{"Button",
                                                        [](HudScene& s) { s.Click("StartPage/StartButton"); }},
                                           StartControl{"Enter", [](HudScene& s) { s.Tap(Key::Enter); }},
                                           StartControl{"Space", [](HudScene& s) { s.Tap(Key::Space); }},
                                           StartControl{"GamepadA",
                                                        [](HudScene& s) {
                                                            // The button must be seen up again before the second
                                                            // press, or that press would prove nothing about a
                                                            // repeated start.
                                                            s.input().SetGamepadButton(GamepadButton::A, true);
                                                            s.Frames();
                                                            s.input().SetGamepadButton(GamepadButton::A, false);
                                                            s.Frames();
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, StartIsRefusedUntilTheStartPageHasFadedIn) {
    Launch();
    // No wait after Launch: the page is visible but its alpha is still below 1, and the click must
    // be ignored.
    Click("StartPage/StartButton");
    EXPECT_EQ(Ui()->CurrentPage(), UIManager::Page::Start);
}

TEST_F(UIManagerTest, AWinCountsTheRewardUpFromTheNumbersOnScreen) {
    // Money is seeded before the HUD comes up, so the counter has a starting value other than zero
    // to count from.
    Launch([](Zarvik::DataContainer& d) { d.SetMoney(250); });
    EXPECT_EQ(TextOf("Coins/Value"), "250");
    Seconds(0.8f);
    Tap(Key::Enter);
    Seconds(0.8f);
    Level()->CharacterFinished(*Level()->Player());
    // The saved money takes the whole reward at once and only the labels lag behind. With a reward
    // of 1000, for example, Earned runs from 0 to 1000 while Coins runs from 250 to 1250.
    int reward = Data().Money() - 250;
    ASSERT_GT(reward, 0);
    EXPECT_EQ(Ui()->CurrentPage(), UIManager::Page::Win);
    EXPECT_TRUE(Shown("WinPage"));

    // Half a second lands in the middle of the count, so both labels must lie strictly between
    // their ends. One more second takes them past the end, where they must match exactly.
    Seconds(0.5f);
    int earned = Number(TextOf("WinPage/Earned/Value"));
    int coins = Number(TextOf("Coins/Value"));
    EXPECT_GT(earned, 0);
    EXPECT_LT(earned, reward);
    EXPECT_GT(coins, 250);
    EXPECT_LT(coins, 250 + reward);

    Seconds(1);
    EXPECT_EQ(Number(TextOf("WinPage/Earned/Value")), reward);
    EXPECT_EQ(Number(TextOf("Coins/Value")), Data().Money());
    EXPECT_FALSE(Shown("GameplayPage"));
    EXPECT_FALSE(Shown("LosePage"));
}

TEST_F(UIManagerTest, TheRewardFliesIntoTheCounterWithItsAmountFloatingBesideIt) {
    Launch();
    Seconds(0.8f);
    Tap(Key::Enter);
    Seconds(0.8f);
    Level()->CharacterFinished(*Level()->Player());
    int reward = Ui()->EarnedMoney();
    auto* flight = Get<Trevane::CoinFlight>("CoinFlight");
    EXPECT_GT(flight->CoinsInFlight(), 0);
    auto* floating = Find("Coins/Floating");
    ASSERT_NE(floating, nullptr);
    // One reward makes one floating label. Its text is read from that single child, so the count
    // is asserted first.
    ASSERT_EQ(floating->transform().childCount(), 1u);
    EXPECT_EQ(floating->transform().GetChild(0).gameObject().GetComponent<Text>()->text, "+" + std::to_string(reward));
    Seconds(2);
    EXPECT_EQ(flight->CoinsInFlight(), 0);
    EXPECT_EQ(Find("CoinFlight")->transform().childCount(), 1u) << "landed coins are gone; the template stays";
}

TEST_F(UIManagerTest, ALossShowsTheConsolationOnTheLosePage) {
    Launch();
    Seconds(0.8f);
    Tap(Key::Enter);
    // The loss follows the start with no wait, while the start page is still fading out, and the
    // lose page must still take over.
    Level()->Lose();
    EXPECT_EQ(Ui()->CurrentPage(), UIManager::Page::Lose);
    Seconds(1.5f);
    // Earned and total are compared with the same figure because this run begins with no money, so
    // the consolation is all there is.
    EXPECT_EQ(Number(TextOf("LosePage/Earned/Value")), Data().Money());
    EXPECT_EQ(Number(TextOf("Coins/Value")), Data().Money());
    EXPECT_EQ(TextOf("LosePage/Button/Label"), "Retry");
    EXPECT_FALSE(Shown("WinPage"));
}

// Both result buttons restart the level, by click or as the default control.
struct ResultPage {
    const char* name;
    bool win;
    // Path of the button, used as the click target and, with "/Label" added, to read its caption.
    const char* button;
    const char* label;
    // True presses Enter instead of clicking, which works only if the result button is the page's
    // default control.
    bool byKey;
};
struct RestartsTheLevel : UIManagerTest, ::testing::WithParamInterface<ResultPage> {};

TEST_P(RestartsTheLevel, TheResultButtonLoadsAFreshLevel) {
    const ResultPage& p = GetParam();
    Launch();
    Seconds(0.8f);
    Tap(Key::Enter);
    if (p.win)
        Level()->CharacterFinished(*Level()->Player());
    else
        Level()->Lose();
    EXPECT_EQ(TextOf(std::string(p.button) + "/Label"), p.label);
    // Gives the result page time to fade in before its button is used.
    Seconds(0.8f);
    if (p.byKey)
        Tap(Key::Enter);
    else
        Click(p.button);
    WaitForNewLevel();
    EXPECT_EQ(Ui()->CurrentPage(), UIManager::Page::Start);
    EXPECT_TRUE(Shown("StartPage"));
    // A win moves the saved level on before the reload, so the title goes from "Level 1" to "Level
    // 2". A loss keeps the level and the title.
    EXPECT_EQ(TextOf("StartPage/Title"), p.win ? "Level 2" : "Level 1");
}

INSTANTIATE_TEST_SUITE_P(Pages, RestartsTheLevel,
                         ::testing::Values(ResultPage{"NextLevelClick", true, "WinPage/Button", "Next level", false},
                                           ResultPage{"NextLevelKey", true, "WinPage/Button", "Next level", true},
                                           ResultPage{"RetryClick", false, "LosePage/Button", "Retry", false},
                                           ResultPage{"RetryKey", false, "LosePage/Button", "Retry", true}),
                         [](const auto& info) { return std::string(info.param.name); });
