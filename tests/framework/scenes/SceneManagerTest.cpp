/*
 * Follows SceneManager through loads and checks the order of its events: started, then progress
 * for asynchronous loads, then ended with a result. The fixture turns the events into strings in
 * one log. An asynchronous load advances as Frames() steps the world, while a synchronous one is
 * finished when ChangeScene returns. The last tests need no world and check how a scene name is
 * computed from a level number.
 */
#include "framework/scenes/SceneManager.h"

#include "engine/core/AssetDatabase.h"
#include "framework/scenes/FirstSceneLoadExampleCondition.h"
#include "framework/scenes/ISceneLoadEndedListener.h"
#include "framework/scenes/ISceneLoadPercentChangedListener.h"
#include "framework/scenes/ISceneLoadStartedListener.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <climits>
#include <fstream>
#include <stdexcept>

using namespace Zarvik;

class SceneManagerTest : public FrameworkFixture {
protected:
    SceneManagerTest() {
        // With a builder registered, Level loads without a scene file. InitScene has none here, so
        // the broken-file test can supply its own.
        world->RegisterSceneBuilder("Level", [](Engine::World&) { return Engine::Status{}; });
        world->CreateObject("SceneManager")->AddComponent<SceneManager>();
        scenes = SceneManager::Instance();
        scenes->OnSceneLoadStartedEvent().Add(
            [this](SceneName s) { log.push_back("started " + SceneNameToString(s)); });
        scenes->OnSceneLoadPercentChangedEvent().Add(
            [this](float p) { log.push_back(fmt::format("progress {:.1f}", p)); });
        scenes->OnSceneLoadEndedEvent().Add([this](LoadSceneResult r, SceneName s) {
            // Indexed by the enum's value, so the texts must stay in the order of LoadSceneResult,
            // and a new result needs its text here.
            const char* names[] = {"Success", "Failed", "Interrupted"};
            log.push_back(std::string("ended ") + names[static_cast<int>(r)] + " " + SceneNameToString(s));
        });
    }

    ISceneManager* scenes = nullptr;
    std::vector<std::string> log;
};

TEST_F(SceneManagerTest, AsynchronousLoadReportsProgressOncePerFrameThenSuccess) {
    scenes->ChangeScene(SceneName::Level, true);
    EXPECT_EQ(log, (std::vector<std::string>{"started Level", "progress 0.0"}));
    Frames(6);
    // The first 0.0 is raised inside ChangeScene and the other values by the frames. There is no
    // 1.0: completion is told by the ended event alone.
    EXPECT_EQ(log, (std::vector<std::string>{"started Level", "progress 0.0", "progress 0.0", "progress 0.3",
                                             "progress 0.6", "progress 0.9", "ended Success Level"}));
    EXPECT_EQ(scenes->CurrentScene(), SceneName::Level);

    // A change after a finished load interrupts nothing.
    log.clear();
    scenes->ChangeScene(SceneName::Level, true);
    EXPECT_EQ(log.front(), "started Level");
}

TEST_F(SceneManagerTest, ANewRequestInterruptsTheRunningLoadAndOnlyTheNewOneReports) {
    scenes->ChangeScene(SceneName::Level, true);
    Frames();
    log.clear();
    scenes->ChangeScene(SceneName::Level, true);
    // The old load is closed before the new one is announced, so listeners never see two loads
    // open at once.
    EXPECT_EQ(log, (std::vector<std::string>{"ended Interrupted Level", "started Level", "progress 0.0"}));
    Frames(6);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ended Success Level"), 1);
    // One progress event comes from the call and four from the frames. More than five would mean
    // that the interrupted load was still reporting.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.starts_with("progress"); }), 5);
}

TEST_F(SceneManagerTest, SynchronousLoadByNameStartsAndEndsWithinTheCall) {
    scenes->ChangeScene("Level", false);
    // A synchronous load raises no progress events.
    EXPECT_EQ(log, (std::vector<std::string>{"started Level", "ended Success Level"}));
    EXPECT_EQ(world->ActiveScene().name(), "Level");
}

TEST_F(SceneManagerTest, ANameInTheWrongCaseIsAnErrorAndRaisesNoEvent) {
    // Names are matched with their case, and the check comes before the started event, so
    // listeners are not left waiting for an end.
    EXPECT_THROW(scenes->ChangeScene("level", true), std::invalid_argument);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneManagerTest, ABrokenSceneFileIsReportedAsFailed) {
    TempDir assets;
    std::filesystem::create_directories(assets / "scenes");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(assets / "scenes" / "InitScene.json") << "{ not json";
    world->Assets().SetRoot(assets.Path().string());
    scenes->ChangeScene(SceneName::InitScene, false);
    // A broken file does not throw to the caller; it arrives as a Failed result plus a logged
    // error.
    EXPECT_EQ(log.back(), "ended Failed InitScene");
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "not valid JSON"));
}

TEST_F(SceneManagerTest, ASecondSwitcherRemovesItself) {
    Engine::GameObject* second = world->CreateObject("SceneManager2");
    second->AddComponent<SceneManager>();
    Frames();
    EXPECT_EQ(world->FindObject("SceneManager2"), nullptr);
    EXPECT_NE(world->FindObject("SceneManager"), nullptr);
}

namespace {
// What a loading screen would be: one component listening to all three events.
struct LoadWatcher : Engine::Component,
                     ISceneLoadStartedListener,
                     ISceneLoadPercentChangedListener,
                     ISceneLoadEndedListener {
    std::vector<std::string> heard;
    void OnSceneLoadStartedHandler(SceneName sceneName) override {
        heard.push_back("started " + SceneNameToString(sceneName));
    }
    void OnSceneLoadPercentChangedHandler(float percent) override { heard.push_back(fmt::format("{:.1f}", percent)); }
    void OnSceneLoadEndedHandler(LoadSceneResult result, SceneName sceneName) override {
        heard.push_back(fmt::format("ended {} {}", static_cast<int>(result), SceneNameToString(sceneName)));
    }
};
}  // namespace

TEST_F(SceneManagerTest, ListenersHearAnAsynchronousLoadThroughTheEvents) {
    auto* watcher = world->CreateObject("LoadingScreen")->AddComponent<LoadWatcher>();
    // Without this the scene change would destroy the watcher, and its record could not be read
    // afterwards.
    world->MarkPersistent(&watcher->gameObject());
    // The handlers copy this Ref and test it, so an event raised after the watcher's death does
    // nothing.
    Engine::Ref<LoadWatcher> alive(watcher);
    scenes->OnSceneLoadStartedEvent().Add([alive](SceneName s) {
        if (alive) alive->OnSceneLoadStartedHandler(s);
    });
    scenes->OnSceneLoadPercentChangedEvent().Add([alive](float p) {
        if (alive) alive->OnSceneLoadPercentChangedHandler(p);
    });
    scenes->OnSceneLoadEndedEvent().Add([alive](LoadSceneResult r, SceneName s) {
        if (alive) alive->OnSceneLoadEndedHandler(r, s);
    });
    scenes->ChangeScene(SceneName::Level, true);
    Frames(6);
    EXPECT_EQ(watcher->heard,
              (std::vector<std::string>{"started Level", "0.0", "0.0", "0.3", "0.6", "0.9", "ended 0 Level"}));
}

TEST(FirstSceneLoadExampleCondition, BuildsThePrefixAndTheLevelsPlaceInTheCycle) {
    // The offset is added after the remainder: 9 % 10 + 1 gives 10, not 0, and -3 % 10 + 1 gives
    // -2. The last two rows need arithmetic wider than int, since INT_MIN % -1 overflows in int
    // and 7 + 2147483647 is 2147483654.
    struct Case {
        int level, offset, total;
        const char* name;
    } cases[] = {
        {12, 0, 10, "Level_2"}, {9, 1, 10, "Level_10"},      {-3, 1, 10, "Level_-2"},
        {0, 0, 10, "Level_0"},  {INT_MIN, 0, -1, "Level_0"}, {INT_MAX, INT_MAX, 10, "Level_2147483654"},
    };
    FirstSceneLoadExampleCondition condition;
    for (const Case& c : cases) {
        condition.currentLevelInLevelManager = c.level;
        condition.offset = c.offset;
        condition.totalLevelsCount = c.total;
        EXPECT_EQ(condition.GetSceneNameText(), c.name) << c.level << " " << c.offset << " " << c.total;
    }
}

// GetSceneNameText accepts a name that belongs to no scene, and GetSceneName is the step that
// rejects it. A total of 0 fails already in the text, as there is no remainder by zero.
TEST(FirstSceneLoadExampleCondition, ANameThatIsNoSceneOrNoCycleIsAnError) {
    FirstSceneLoadExampleCondition condition;
    condition.currentLevelInLevelManager = 12;
    EXPECT_THROW(condition.GetSceneName(), std::invalid_argument);  // "Level_2" is no scene of this game
    condition.totalLevelsCount = 0;
    EXPECT_THROW(condition.GetSceneNameText(), std::invalid_argument);
}
