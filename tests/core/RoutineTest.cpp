/*
 * Checks when a component's routines resume, what their waits depend on and what ends them.
 * Runner's routines write to a log as they pass each point; the tests start them, step a world by
 * a set number of frames and compare the log, or the count of running routines, with what those
 * frames should give.
 */
#include "engine/core/World.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
struct Runner : Component {
    std::vector<std::string> log;
    // Read by StopsOther only after its first wait, so a test must set it before the next frame.
    RoutineHandle other;

    Routine Frames() {
        log.push_back("first");
        co_await NextFrame();
        log.push_back("second");
        co_await EndOfFrame();
        log.push_back("end");
    }
    Routine Seconds(bool unscaled) {
        if (unscaled)
            co_await WaitSecondsUnscaled(0.5);
        else
            co_await WaitSeconds(0.5);
        log.push_back("waited");
    }
    // Takes a pointer so that a test can flip the flag while the routine waits; the flag must
    // outlive the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("flag");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine StopsOther() {
        co_await NextFrame();
        StopRoutine(other);
        log.push_back("stopped other");
    }
};

struct RoutineFixture : ::testing::Test, Test::SceneFixture {
    // Declared before the runner because members are built in this order and the runner is created
    // in this world.
    World world;
    Runner* runner = world.CreateObject("R")->AddComponent<Runner>();
    World& SteppedWorld() override { return world; }
};
}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideStart) {
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first"}));
    Frames(1);
    // One frame passes both waits: NextFrame resumes the routine and EndOfFrame resumes it again
    // later in the same step.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first", "second", "end"}));
}

TEST_F(RoutineFixture, ScaledWaitHoldsAtTimeScaleZeroUnscaledDoesNot) {
    world.Time().timeScale = 0;
    runner->StartRoutine(runner->Seconds(false));
    Frames(60);
    EXPECT_TRUE(runner->log.empty());
    runner->StartRoutine(runner->Seconds(true));
    Frames(31);
    // The single entry comes from the unscaled wait; the scaled one, started earlier, is still
    // held by the time scale of 0.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"waited"}));
    world.Time().timeScale = 1;
    Frames(31);
    EXPECT_EQ(runner->log.size(), 2u);
}

TEST_F(RoutineFixture, ConditionAndStopByHandle) {
    bool flag = false;
    runner->StartRoutine(runner->Until(&flag));
    Frames(3);
    EXPECT_TRUE(runner->log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag"}));

    runner->log.clear();
    runner->other = runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->StopsOther());
    Frames(3);
    // The first tick is logged at the start and the second in frame one. Forever was started
    // earlier, so it ticks before StopsOther resumes in that same frame and stops it; the other
    // two frames add nothing.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"tick", "tick", "stopped other"}));
}

TEST_F(RoutineFixture, DisablingTheOwnerStopsItsRoutines) {
    runner->StartRoutine(runner->Forever());
    Frames(2);
    runner->SetEnabled(false);
    // Enabling the owner again must not revive the routine that the disable ended.
    runner->SetEnabled(true);
    std::size_t ticks = runner->log.size();
    Frames(3);
    EXPECT_EQ(runner->log.size(), ticks);
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

// Inside a frame a disable skips the routine list for owners that have none: after the
// owner's first routine is gone, however it went, its next one must still be stopped.
TEST(RoutineStop, DisablingInAFrameStopsARoutineStartedAfterAnotherEnded) {
    // Switches its target off and on from OnFrame, so that the disable happens while the world is
    // stepping. Clearing the target makes it happen once.
    struct Toggler : Component {
        Component* target = nullptr;
        void OnFrame() override {
            if (!target) return;
            target->SetEnabled(false);
            target->SetEnabled(true);
            target = nullptr;
        }
    };
    enum class FirstEnds { ByItself, StoppedOutsideAFrame, StoppedInAFrame };
    for (FirstEnds end : {FirstEnds::ByItself, FirstEnds::StoppedOutsideAFrame, FirstEnds::StoppedInAFrame}) {
        SCOPED_TRACE(static_cast<int>(end));
        World world;
        auto* runner = world.CreateObject("R")->AddComponent<Runner>();
        auto* toggler = world.CreateObject("T")->AddComponent<Toggler>();
        auto frames = [&world](int n) {
            for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
        };
        // True only for ByItself, where the condition already holds; in the other two cases the
        // routine waits until it is stopped.
        bool flag = end == FirstEnds::ByItself;
        RoutineHandle first = runner->StartRoutine(runner->Until(&flag));
        if (end == FirstEnds::StoppedOutsideAFrame) runner->StopRoutine(first);
        if (end == FirstEnds::StoppedInAFrame) {
            runner->other = first;
            runner->StartRoutine(runner->StopsOther());
        }
        frames(3);
        ASSERT_EQ(world.RunningRoutines(), 0u);

        runner->StartRoutine(runner->Forever());
        frames(1);
        toggler->target = runner;
        frames(1);
        const std::size_t ticks = runner->log.size();
        frames(3);
        EXPECT_EQ(runner->log.size(), ticks);
        EXPECT_EQ(world.RunningRoutines(), 0u);
    }
}

TEST(RoutineStart, ARoutineStartedFromOnCreateRuns) {
    struct Early : Component {
        int steps = 0;
        Routine Count() {
            for (;;) {
                ++steps;
                co_await NextFrame();
            }
        }
        void OnCreate() override { StartRoutine(Count()); }
    };
    World world;
    auto* early = world.CreateObject("E")->AddComponent<Early>();
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    // The count is 1 when the routine starts, then rises by one in each of the two frames.
    EXPECT_EQ(early->steps, 3);
}
