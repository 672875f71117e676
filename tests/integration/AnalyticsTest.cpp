#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "framework/core/Framework.h"
#include "framework/scenes/SceneManager.h"
#include "framework/startup/Initializer.h"
#include "framework/startup/RegisterFrameworkTypes.h"
#include "framework/startup/ZarvikSettings.h"
#include "integration/AnalyticsManager.h"
#include "integration/AppInitializer.h"
#include "integration/JsonLinesAnalyticsService.h"
#include "integration/LocalSocialService.h"
#include "integration/OutsideServices.h"
#include "integration/RegisterIntegrationTypes.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

using namespace Orvel;

namespace {
// The haptics module is not linked here; the shipped settings only need the name to exist.
class VibrationTapticClientStandIn : public Engine::Component {};
// Nor is audio; the start scene's music object only needs its type to read.
class MusicPlayerStandIn : public Engine::Component {
    std::string audioClip;
    float volume = 1;
    void Serialize(Engine::Archive& a) override { a("audioClip", audioClip)("volume", volume); }
};

// Expects one JSON object per line. A malformed or blank line makes parse throw and so fails the
// test, while a file that does not exist gives an empty list.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(e["name"].get<std::string>());
    return names;
}
}  // namespace

// One "run" of the game: fresh SDK stand-ins and a fresh world on the same data folder.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Zarvik::RegisterFrameworkTypes();
        RegisterIntegrationTypes();
        Launch();
    }
    ~AnalyticsTest() override {
        // The world goes first, so its components are destroyed while the framework is still up.
        world.reset();
        Zarvik::Framework::Shutdown();
    }

    // The old world is destroyed before the framework is configured again and the services are
    // replaced, so no component from the previous run sees the new ones. The folder stays the
    // same, which is what lets a second run find the launched flag.
    void Launch() {
        world.reset();
        Zarvik::Framework::Configure({dir.Path()});
        OutsideServices::SetAnalytics(std::make_unique<JsonLinesAnalyticsService>(EventsFile()));
        auto social = std::make_unique<LocalSocialService>();
        // Keeps a raw pointer before ownership moves away, so tests can read the activation count.
        // The next Launch replaces the service and this pointer with it.
        this->social = social.get();
        OutsideServices::SetSocial(std::move(social));
        world = std::make_unique<Engine::World>();
    }

    // The manager reports the launch as soon as it is added: tests read the events without
    // stepping a frame.
    AnalyticsManager* CreateManager() {
        return world->CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }
    std::filesystem::path EventsFile() const { return dir / JsonLinesAnalyticsService::FileName; }

    Engine::LogCapture logs;
    TempDir dir;
    std::unique_ptr<Engine::World> world;
    LocalSocialService* social = nullptr;
};

TEST_F(AnalyticsTest, TheFirstLaunchIsReportedOnceAcrossRuns) {
    CreateManager();
    EXPECT_EQ(Names(ReadEvents(EventsFile())), (std::vector<std::string>{"app_first_launch", "app_launch"}));
    EXPECT_EQ(Zarvik::Framework::Prefs().GetInt(AnalyticsManager::LaunchedKey), 1);

    Launch();
    CreateManager();
    auto events = ReadEvents(EventsFile());
    // The second run adds only app_launch, after the two lines of the first run, so the file is
    // appended to and not started afresh.
    EXPECT_EQ(Names(events), (std::vector<std::string>{"app_first_launch", "app_launch", "app_launch"}));
    for (auto& e : events) {
        EXPECT_EQ(e["type"], "design");
        EXPECT_TRUE(e["t"].is_number());
        EXPECT_FALSE(e.contains("status"));
    }
}

TEST_F(AnalyticsTest, AStoredValueOtherThanOneCountsAsNotLaunched) {
    // Only the exact value 1 means launched. A stored 2 is treated as a first launch and is then
    // overwritten with 1.
    Zarvik::Framework::Prefs().SetInt(AnalyticsManager::LaunchedKey, 2);
    CreateManager();
    EXPECT_EQ(Names(ReadEvents(EventsFile())), (std::vector<std::string>{"app_first_launch", "app_launch"}));
    EXPECT_EQ(Zarvik::Framework::Prefs().GetInt(AnalyticsManager::LaunchedKey), 1);
}

TEST_F(AnalyticsTest, TheStartUpServiceIsLoadedOnceTheSocialSdkCompletesOnALaterFrame) {
    AppInitializer* app = world->CreateObject("AppInitializer")->AddComponent<AppInitializer>();
    app->StartLoad(*app);
    // The social service answers on a later frame, so the initializer must not claim to be loaded
    // before the step below.
    EXPECT_FALSE(app->IsLoaded());
    world->Step(1.0f / 60);
    EXPECT_TRUE(app->IsLoaded());
    EXPECT_EQ(social->Activations(), 1);

    // An SDK that is already up makes the next service ready at once.
    world.reset();
    // Made by hand and not through Launch, which would install a new social service that has not
    // been activated yet.
    world = std::make_unique<Engine::World>();
    AppInitializer* again = world->CreateObject("AppInitializer")->AddComponent<AppInitializer>();
    again->StartLoad(*again);
    EXPECT_TRUE(again->IsLoaded());
}

TEST_F(AnalyticsTest, ProgressionEventsCarryStatusAndLevelName) {
    CreateManager();
    IAnalyticsManager& analytics = *AnalyticsManager::Instance();
    analytics.SendStartLevel(4);
    analytics.SendCompleteLevel(4);
    analytics.SendFailLevel(5);
    auto events = ReadEvents(EventsFile());
    // Creating the manager already wrote two launch events, so the progression events start at
    // index 2.
    ASSERT_EQ(events.size(), 5u);
    // The whole object is compared, so an extra field would fail too. No frame has been stepped,
    // which is why the time is 0.
    EXPECT_EQ(events[2],
              (nlohmann::json{{"t", 0.0}, {"type", "progression"}, {"name", "level_4"}, {"status", "Start"}}));
    EXPECT_EQ(events[3]["status"], "Complete");
    EXPECT_EQ(events[4]["status"], "Fail");
    EXPECT_EQ(events[4]["name"], "level_5");
}

TEST(JsonLinesAnalyticsServiceTest, AFileThatCannotBeWrittenIsReportedOncePerOutage) {
    TempDir dir;
    const std::filesystem::path blocker = dir / "blocker";
    // The target path runs through an entry named blocker. While that is a plain file no events
    // file can exist below it, and once it is a folder writing works.
    JsonLinesAnalyticsService service(blocker / JsonLinesAnalyticsService::FileName);
    Engine::LogCapture logs;
    auto failures = [&] {
        return std::count_if(logs.Records().begin(), logs.Records().end(), [](const Engine::LogRecord& r) {
            return r.message.find("could not be written") != std::string::npos;
        });
    };
    std::ofstream(blocker) << "a file where the folder should be";
    // Three events fail in a row but make one log message, so a lasting outage does not flood the
    // log.
    for (int i = 0; i < 3; ++i) service.SendDesignEvent("tap");
    EXPECT_EQ(failures(), 1);
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    service.SendDesignEvent("tap");
    // Only the new event is in the file: the three that failed were dropped, not kept for later.
    EXPECT_EQ(ReadEvents(service.File()).size(), 1u);
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "blocked again";
    service.SendDesignEvent("tap");
    // The successful write in between ended the first outage, so this failure is reported again.
    // The count covers the whole test, one message for each outage.
    EXPECT_EQ(failures(), 2);
}

TEST_F(AnalyticsTest, ASecondManagerLogsAndRemovesItself) {
    CreateManager();
    world->CreateObject("AnalyticsManager2")->AddComponent<AnalyticsManager>();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "AnalyticsManager already exists!"));
    // The duplicate is checked for only after a step, once its removal has had a frame to take
    // effect.
    world->Step(1.0f / 60);
    EXPECT_EQ(world->FindObject("AnalyticsManager2"), nullptr);
    // Still the two events of the first manager, so the duplicate reported no launch of its own.
    EXPECT_EQ(Names(ReadEvents(EventsFile())).size(), 2u);
}

TEST_F(AnalyticsTest, TheShippedStartSceneBringsUpAnalyticsThenOpensTheLevel) {
    Engine::TypeRegistry::RegisterComponent<VibrationTapticClientStandIn>("VibrationTapticClient");
    Engine::TypeRegistry::RegisterComponent<MusicPlayerStandIn>("MusicPlayer");
    world = std::make_unique<Engine::World>(std::string(VORN_SOURCE_DIR) + "/assets");
    auto settings = Zarvik::ZarvikSettings::Instance();
    ASSERT_EQ(settings->initialization.serviceInitializers.size(), 1u);
    ASSERT_NE(settings->optionalManagers.json.jsonClient.Get(), nullptr);
    EXPECT_EQ(settings->customPrefs.GetKeys().size(), 13u);
    EXPECT_EQ(settings->sfxSettings.sfxClips.size(), 6u);

    // The shipped race needs the game's types; an empty level stands in for it here.
    world->RegisterSceneBuilder("Level", [](Engine::World&) { return Engine::Status{}; });
    ASSERT_TRUE(world->LoadScene("InitScene").Ok());
    EXPECT_TRUE(Zarvik::Initializer::IsInitialized());
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60);
    EXPECT_EQ(world->ActiveScene().name(), "Level");
    EXPECT_NE(world->FindObject("AnalyticsManager"), nullptr);
    EXPECT_EQ(Zarvik::SceneManager::Instance()->CurrentScene(), Zarvik::SceneName::Level);
    EXPECT_EQ(Names(ReadEvents(EventsFile())), (std::vector<std::string>{"app_first_launch", "app_launch"}));
    EXPECT_TRUE(world->LastSceneError().empty()) << world->LastSceneError();
}
