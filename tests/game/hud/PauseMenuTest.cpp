/*
 * Plays the pause overlay through simulated input on a launched HUD scene and checks two states
 * side by side: whether the overlay is open and whether the time manager is paused. Most tests
 * first get a race under way, then open the overlay by key, gamepad, button or focus loss and
 * leave it again. The waits between steps are part of the sequence, since pages fade in and out
 * and a race can only begin once the start page is ready.
 */
#include "game/hud/PauseMenu.h"

#include "engine/ui/CanvasGroup.h"
#include "framework/timing/TimeManager.h"
#include "game/hud/UIManager.h"
#include "game/racers/Player.h"
#include "tests/game/hud/HudScene.h"

using namespace Engine;
using Vorn::PauseMenu;

struct PauseMenuTest : HudScene {
    // The first wait covers the start page's fade-in, before which Enter would be refused. The
    // second lets the gameplay page finish coming up.
    void StartRace() {
        Launch();
        Seconds(0.8f);
        Tap(Key::Enter);
        Seconds(0.8f);
    }
    PauseMenu* Menu() const { return world->FindObject("UI")->GetComponent<PauseMenu>(); }
    bool Paused() const { return Zarvik::TimeManager::Instance()->IsPaused(); }
    double GameTime() const { return world->Time().time; }
};

// Every way to open the overlay; each closes it again the same way.
struct PauseControl {
    const char* name;
    std::function<void(HudScene&)> press;
};
struct TogglesThePause : PauseMenuTest, ::testing::WithParamInterface<PauseControl> {};

TEST_P(TogglesThePause, TheOverlayComesUpAndTheGamesTimeStandsStillUntilItGoes) {
    StartRace();
    Vec3 racer = Level()->Player()->transform().position();
    GetParam().press(*this);
    EXPECT_TRUE(Menu()->IsOpen());
    EXPECT_TRUE(Paused());
    // Read after the pause has taken hold, so the exact comparison below fails if even one frame
    // of the following second adds to game time.
    double frozenAt = GameTime();
    Seconds(1);
    EXPECT_TRUE(Shown("PausePage"));
    EXPECT_EQ(Get<CanvasGroup>("PausePage")->alpha, 1) << "the overlay fades in on real time";
    EXPECT_EQ(GameTime(), frozenAt);
    EXPECT_EQ(Level()->Player()->transform().position(), racer);

    GetParam().press(*this);
    EXPECT_FALSE(Menu()->IsOpen());
    EXPECT_FALSE(Paused());
    Seconds(0.5f);
    EXPECT_FALSE(Shown("PausePage"));
    EXPECT_GT(GameTime(), frozenAt);
}

INSTANTIATE_TEST_SUITE_P(Controls, TogglesThePause,
                         ::testing::Values(PauseControl{"Escape", [](HudScene& s) { s.Tap(Key::Escape); }},
                                           PauseControl{"P", [](HudScene& s) { s.Tap(Key::P); }},
                                           PauseControl{"GamepadStart",
                                                        [](HudScene& s) {
                                                            // Press and release each get frames of their own.
                                                            // Without the release, the second press in the test
                                                            // would find the button still down and count as no
                                                            // new press.
                                                            s.input().SetGamepadButton(GamepadButton::Start, true);
                                                            s.Frames();
                                                            s.input().SetGamepadButton(GamepadButton::Start, false);
                                                            s.Frames();
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenuTest, ThePauseButtonOpensItAndResumeClosesIt) {
    StartRace();
    Click("GameplayPage/PauseButton");
    ASSERT_TRUE(Menu()->IsOpen());
    Seconds(0.5f);
    Click("PausePage/Resume");
    EXPECT_FALSE(Menu()->IsOpen());
    EXPECT_FALSE(Paused());
}

TEST_F(PauseMenuTest, LosingFocusOpensItAndTheGameStaysPausedWhenFocusReturns) {
    StartRace();
    // Calls the focus handler directly in place of a window event. Getting focus back leaves the
    // pause alone, so only a deliberate Resume sets the race going.
    Zarvik::TimeManager::OnApplicationFocus(false);
    EXPECT_TRUE(Menu()->IsOpen());
    Zarvik::TimeManager::OnApplicationFocus(true);
    EXPECT_TRUE(Menu()->IsOpen());
    EXPECT_TRUE(Paused());
    Seconds(0.5f);
    Tap(Key::Enter);  // Resume is the overlay's default control
    EXPECT_FALSE(Paused());
}

TEST_F(PauseMenuTest, RestartLoadsTheLevelAnewAndRunning) {
    StartRace();
    Tap(Key::Escape);
    Seconds(0.5f);
    Click("PausePage/Restart");
    WaitForNewLevel();
    // The overlay was open when the level reloaded. A pause or a zero time scale carried over
    // would leave the new level standing still behind its start page.
    EXPECT_FALSE(Paused());
    EXPECT_EQ(world->Time().timeScale, 1);
    EXPECT_EQ(Ui()->CurrentPage(), Vorn::UIManager::Page::Start);
    EXPECT_FALSE(Shown("PausePage"));
}

// Only a race under way pauses: not the start page, not a decided race.
TEST_F(PauseMenuTest, OutsideARaceTheKeysDoNothing) {
    Launch();
    Seconds(0.8f);
    Tap(Key::Escape);
    EXPECT_FALSE(Menu()->IsOpen());
    EXPECT_FALSE(Paused());

    Tap(Key::Enter);
    Seconds(0.8f);
    // Ends the race as lost, so the second Escape arrives on a result page instead of during play.
    Level()->Lose();
    Tap(Key::Escape);
    EXPECT_FALSE(Menu()->IsOpen());
    EXPECT_FALSE(Paused());
}
