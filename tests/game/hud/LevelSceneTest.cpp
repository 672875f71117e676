#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"
#include "framework/haptics/TapticManager.h"
#include "tests/game/hud/HudScene.h"
#include "uikit/SettingsPanel.h"

using namespace Engine;

// The Level scene's start page as the player meets it.
struct LevelSceneTest : HudScene {
    // The waits let the page come in and the list unfold, since a click goes to where the element
    // is at that moment. Needed again after every restart or launch, because the list starts
    // folded.
    void OpenSettings() {
        Seconds(0.8f);
        Click("StartPage/Settings/Button");
        Seconds(0.4f);
        ASSERT_TRUE(Get<Trevane::SettingsPanel>("StartPage/Settings")->IsOpen());
    }
    bool Muted() { return Zarvik::AudioSettingsManager::Instance()->Settings().Mute(); }
    bool Haptics() { return Zarvik::TapticManager::Instance()->Enabled(); }
    std::string Sprite(const std::string& path) { return Get<Image>(path)->sprite; }
};

TEST_F(LevelSceneTest, TheTitleShowsTheSavedLevelPlusOne) {
    Launch([](Zarvik::DataContainer& d) { d.SetLevel(6); });
    EXPECT_EQ(TextOf("StartPage/Title"), "Level 7");
}

TEST_F(LevelSceneTest, TheSettingsStartFoldedAndCannotBePressedThen) {
    Launch();
    Seconds(0.8f);
    // Compared with its earlier value, so the test does not depend on the default.
    bool muted = Muted();
    Click("StartPage/Settings/List/Sound");
    EXPECT_EQ(Muted(), muted);
}

TEST_F(LevelSceneTest, BothTogglesKeepTheirStateAcrossARestartAndANewLaunch) {
    Launch();
    ASSERT_FALSE(Muted());
    ASSERT_TRUE(Haptics());
    OpenSettings();
    Click("StartPage/Settings/List/Sound");
    Click("StartPage/Settings/List/Haptics");
    Seconds(0.4f);
    EXPECT_TRUE(Muted());
    EXPECT_FALSE(Haptics());
    EXPECT_EQ(Sprite("StartPage/Settings/List/Sound"), "sound_off");
    EXPECT_EQ(Sprite("StartPage/Settings/List/Haptics"), "haptics_off");

    // The order matters: first the level is reloaded in the running game, then Launch builds a new
    // world over the same data folder. No switch is touched in between, so both rounds must find
    // the state left by the first clicks.
    for (bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch ? "new launch" : "level restart");
        if (relaunch) {
            Launch();
        } else {
            Level()->Restart();
            WaitForNewLevel();
        }
        Seconds(0.4f);
        EXPECT_TRUE(Muted());
        EXPECT_FALSE(Haptics());
        // The two switches run opposite ways: the sound toggle is on when sound is muted, while
        // the haptics toggle is on when haptics work. Both show their "off" sprite here.
        EXPECT_TRUE(Get<Toggle>("StartPage/Settings/List/Sound")->isOn()) << "on while muted";
        EXPECT_FALSE(Get<Toggle>("StartPage/Settings/List/Haptics")->isOn());
        EXPECT_EQ(Sprite("StartPage/Settings/List/Sound"), "sound_off");
        EXPECT_EQ(Sprite("StartPage/Settings/List/Haptics"), "haptics_off");
    }

    // Clicks both back, to show that a restored toggle still drives its setting and is not just
    // drawn in the right state.
    OpenSettings();
    Click("StartPage/Settings/List/Sound");
    Click("StartPage/Settings/List/Haptics");
    EXPECT_FALSE(Muted());
    EXPECT_TRUE(Haptics());
}

TEST_F(LevelSceneTest, TheReduceMotionEntryIsStoredAndShownAtTheNextLaunch) {
    Launch();
    OpenSettings();
    ASSERT_FALSE(Get<Toggle>("StartPage/Settings/List/Motion")->isOn());
    Click("StartPage/Settings/List/Motion");
    EXPECT_TRUE(Zarvik::DataManager::Instance()->DataContainer().ReduceMotion());
    Launch();
    Seconds(0.4f);
    EXPECT_TRUE(Get<Toggle>("StartPage/Settings/List/Motion")->isOn());
}

// Every control of every page lies inside the screen, portrait and landscape.
struct Window {
    int width, height;
};
struct FitsTheScreen : LevelSceneTest, ::testing::WithParamInterface<Window> {};

TEST_P(FitsTheScreen, EveryControlIsOnScreen) {
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
    Launch();
    for (const char* page : {"GameplayPage", "WinPage", "LosePage"}) Find(page)->SetActive(true);
    world->GetSystem<UiSystem>().UpdateLayout();
    for (const char* path :
         {"StartPage/Title", "StartPage/Nickname", "StartPage/StartButton", "StartPage/Settings", "StartPage/Tutorial",
          "StartPage/You", "StartPage/You/Swatch", "GameplayPage/Progress", "GameplayPage/Place",
          "GameplayPage/JoystickZone", "WinPage/Button", "WinPage/Earned", "LosePage/Button", "Coins"}) {
        auto* rect = Get<RectTransform>(path);
        Vec2 min = rect->LocalToScreen(rect->rect().min), max = rect->LocalToScreen(rect->rect().max);
        EXPECT_GE(min.x, 0) << path;
        EXPECT_GE(min.y, 0) << path;
        EXPECT_LE(max.x, static_cast<float>(Screen::width)) << path;
        EXPECT_LE(max.y, static_cast<float>(Screen::height)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FitsTheScreen,
                         ::testing::Values(Window{720, 1280}, Window{1080, 2340}, Window{1280, 720}, Window{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
