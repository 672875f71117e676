#include "framework/timing/TimeManager.h"

#include "engine/platform/NetworkProbe.h"
#include "framework/timing/MonoHelpers.h"
#include "framework/timing/NetworkManager.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace Zarvik;

class TimeManagerTest : public FrameworkFixture {
protected:
    // The handlers are added after creation, so events raised while the component is being added
    // are not logged.
    ITimeManager& Create() {
        world->CreateObject("TimeManager")->AddComponent<TimeManager>();
        ITimeManager& time = *TimeManager::Instance();
        time.OnPauseEvent().Add([this](bool p) { log.push_back(p ? "pause true" : "pause false"); });
        time.OnTimescaleChangedEvent().Add([this](float s) { log.push_back(fmt::format("scale {}", s)); });
        return time;
    }
    float EngineScale() const { return world->Time().timeScale; }
    std::vector<std::string> log;
};

TEST_F(TimeManagerTest, AScaleWrittenWhilePausedTakesEffectWhenThePauseEnds) {
    ITimeManager& time = Create();
    time.SetIsPaused(true);
    EXPECT_EQ(EngineScale(), 0);
    // While paused, the new scale is remembered and announced but the engine stays at 0. Ending
    // the pause then applies 0.5 without a second scale event.
    time.SetTimescale(0.5f);
    EXPECT_EQ(EngineScale(), 0);
    EXPECT_EQ(time.LastTimeScale(), 0.5f);
    time.SetIsPaused(false);
    EXPECT_EQ(EngineScale(), 0.5f);
    // Ending a pause that has already ended still raises the event, hence the two closing entries
    // in the log.
    time.SetIsPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"pause true", "scale 0.5", "pause false", "pause false"}));
}

TEST_F(TimeManagerTest, CreatedAtScaleZeroItStartsPausedAndStaysStillUntilAScaleIsWritten) {
    world->Time().timeScale = 0;
    ITimeManager& time = Create();
    EXPECT_TRUE(time.IsPaused());
    EXPECT_TRUE(log.empty());
    // The manager started from a scale of 0, so ending the pause has nothing else to restore;
    // writing 1 sets time going.
    time.SetIsPaused(false);
    EXPECT_EQ(EngineScale(), 0);
    time.SetTimescale(1);
    EXPECT_EQ(EngineScale(), 1);
}

TEST_F(TimeManagerTest, FocusLossPausesAndFocusResumesOnlyAPauseItCaused) {
    ITimeManager& time = Create();
    TimeManager::OnApplicationFocus(false);
    EXPECT_TRUE(time.IsPaused());
    TimeManager::OnApplicationFocus(true);
    EXPECT_FALSE(time.IsPaused());
    EXPECT_EQ(EngineScale(), 1);

    time.SetIsPaused(true);  // the game's own pause, e.g. a menu
    // The game is already paused when focus is lost, so the returning focus must not take that
    // pause for its own.
    TimeManager::OnApplicationFocus(false);
    TimeManager::OnApplicationFocus(true);
    EXPECT_TRUE(time.IsPaused());
}

TEST_F(TimeManagerTest, APauseMenuOpeningOnFocusLossKeepsTheGamePausedWhenFocusReturns) {
    ITimeManager& time = Create();
    bool menuOpen = false;
    time.OnPauseEvent().Add([&](bool paused) {
        if (paused && !menuOpen) {
            // Set before the nested call, so that a pause event raised by that call does not enter
            // this branch again.
            menuOpen = true;
            // Pausing again from inside the event turns the focus pause into the game's own, and
            // the returning focus leaves it in place.
            time.SetIsPaused(true);
        }
    });
    TimeManager::OnApplicationFocus(false);
    TimeManager::OnApplicationFocus(true);
    EXPECT_TRUE(menuOpen);
    EXPECT_TRUE(time.IsPaused());
    EXPECT_EQ(EngineScale(), 0);
}

TEST_F(TimeManagerTest, ASecondTimeManagerIsDestroyedAtOnce) {
    Create();
    ITimeManager* first = TimeManager::Instance();
    world->CreateObject("TimeManager2")->AddComponent<TimeManager>();
    // No frame is stepped before this check, so the duplicate must be gone as soon as AddComponent
    // returns.
    EXPECT_EQ(world->FindObject("TimeManager2"), nullptr);
    EXPECT_EQ(TimeManager::Instance(), first);
}

TEST_F(TimeManagerTest, MonoHelpersRaisesFrameHooksForPlainSubscribers) {
    world->CreateObject("MonoHelpers")->AddComponent<MonoHelpers>();
    MonoHelpers& hub = *MonoHelpers::Instance();
    hub.OnUpdate.Add([this] { log.push_back("update"); });
    hub.OnLateUpdate.Add([this] { log.push_back("late"); });
    hub.OnFixedUpdate.Add([this] { log.push_back("fixed"); });
    Frames(2);  // 2/60 s holds one 1/50 s physics step
    // After one frame 16.7 ms have passed, short of the 20 ms step. After two it is 33.3 ms,
    // enough for one step but not two, and that step runs before the frame's update.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "fixed", "update", "late"}));

    world->CreateObject("MonoHelpers2")->AddComponent<MonoHelpers>();
    Frames();
    EXPECT_EQ(world->FindObject("MonoHelpers2"), nullptr);
    EXPECT_EQ(MonoHelpers::Instance(), &hub);
}

TEST_F(TimeManagerTest, NetworkWatcherRaisesTrueOnceAfterTheFirstSuccessfulPing) {
    if (!Engine::NetworkProbe::CanPing()) GTEST_SKIP() << "ICMP datagram sockets are not allowed here";
    settings->optionalManagers.network.networkProbeHost = "localhost";
    world->CreateObject("NetworkManager")->AddComponent<NetworkManager>();
    NetworkManager& net = *NetworkManager::Instance();
    std::vector<bool> changes;
    net.OnChangeInternetAvailability.Add([&](bool v) { changes.push_back(v); });
    // The probe runs off the main thread; give it a bounded number of frames.
    for (int i = 0; i < 2000 && changes.empty(); ++i) {
        Frames();
        // Frames advance the virtual clock almost instantly while the ping takes real time. Up to
        // 2000 sleeps of 1 ms give it at least two seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(net.HasConnection());
    Frames(120);  // two more probes that succeed: no further event
    EXPECT_EQ(changes, std::vector<bool>{true});
}

// A failed lookup is logged with the resolver's own message and counts as no connection;
// the watcher keeps trying.
TEST_F(TimeManagerTest, NetworkWatcherLogsAFailedLookup) {
    settings->optionalManagers.network.networkProbeHost = "no such host";
    const std::string why = Engine::NetworkProbe::ResolveHost("no such host").error;
    ASSERT_FALSE(why.empty());
    world->CreateObject("NetworkManager")->AddComponent<NetworkManager>();
    NetworkManager& net = *NetworkManager::Instance();
    std::vector<bool> changes;
    net.OnChangeInternetAvailability.Add([&](bool v) { changes.push_back(v); });
    auto failures = [&] {
        return std::count_if(logs.Records().begin(), logs.Records().end(), [&](const Engine::LogRecord& r) {
            return r.level == Engine::LogLevel::Warning && r.message == why;
        });
    };
    for (int i = 0; i < 4000 && failures() < 2; ++i) {
        Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(failures(), 2) << "once per attempt, a second apart";
    EXPECT_FALSE(net.HasConnection());
    EXPECT_TRUE(changes.empty());
}
