/*
 * Tests routines, coroutines that belong to a component: when their steps run, which clock their
 * waits follow, what stops them, and how one awaits another. The components here log a word at
 * each stage, and the tests step a World frame by frame and compare the log. StartRoutine runs a
 * routine up to its first wait at once, so entries appear before any frame has passed.
 * RunningRoutines then shows whether anything was left behind.
 */
#include "engine/core/World.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Offers one routine for each kind of wait, plus one that never ends and one that stops another.
// They share the log, so its order shows how they interleave.
struct Runner : Component {
    std::vector<std::string> log;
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
    // Takes a pointer because the condition is read again later; the flag must outlive the
    // routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("flag");
    }
    Routine Forever() {
        for (;;) {
            // Logs before waiting, so a run has one tick from the start itself and one more for
            // every frame.
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine StopsOther() {
        // The wait moves the stop into a frame, where other routines are being stepped too. The
        // handle in other must be set by then.
        co_await NextFrame();
        StopRoutine(other);
        log.push_back("stopped other");
    }
};

struct RoutineFixture : ::testing::Test, Test::SceneFixture {
    World world;
    // Uses world in its initialiser, so it has to be declared after it.
    Runner* runner = world.CreateObject("R")->AddComponent<Runner>();
    World& SteppedWorld() override { return world; }
};
}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideStart) {
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first"}));
    Frames(1);
    // A single frame gives both entries: NextFrame resumes in it, and EndOfFrame waits only for
    // the end of that same frame.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first", "second", "end"}));
}

TEST_F(RoutineFixture, ScaledWaitHoldsAtTimeScaleZeroUnscaledDoesNot) {
    world.Time().timeScale = 0;
    runner->StartRoutine(runner->Seconds(false));
    Frames(60);
    EXPECT_TRUE(runner->log.empty());
    runner->StartRoutine(runner->Seconds(true));
    Frames(31);
    // The one entry comes from the unscaled routine. The scaled one is still pending and adds the
    // second entry once the time scale is back at 1.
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
    // The order of the two starts matters: Forever steps first in the next frame and logs its
    // second tick before it is stopped.
    runner->StartRoutine(runner->StopsOther());
    Frames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"tick", "tick", "stopped other"}));
}

TEST_F(RoutineFixture, DisablingTheOwnerStopsItsRoutines) {
    runner->StartRoutine(runner->Forever());
    Frames(2);
    runner->SetEnabled(false);
    // Enabling the component again must not bring the stopped routine back.
    runner->SetEnabled(true);
    std::size_t ticks = runner->log.size();
    Frames(3);
    EXPECT_EQ(runner->log.size(), ticks);
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

// Inside a frame a disable skips the routine list for owners that have none: after the
// owner's first routine is gone, however it went, its next one must still be stopped.
TEST(RoutineStop, DisablingInAFrameStopsARoutineStartedAfterAnotherEnded) {
    // Switches its target off and on inside a frame, then clears the pointer so that this happens
    // just once.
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
        // With the flag set, Until finishes by itself. In the other two cases it stays false, so
        // only a stop can end the routine.
        bool flag = end == FirstEnds::ByItself;
        RoutineHandle first = runner->StartRoutine(runner->Until(&flag));
        if (end == FirstEnds::StoppedOutsideAFrame) runner->StopRoutine(first);
        if (end == FirstEnds::StoppedInAFrame) {
            runner->other = first;
            runner->StartRoutine(runner->StopsOther());
        }
        frames(3);
        // The scenario depends on the owner having no routine left at this point, so the test ends
        // here if one is still running.
        ASSERT_EQ(world.RunningRoutines(), 0u);

        runner->StartRoutine(runner->Forever());
        frames(1);
        toggler->target = runner;
        frames(1);
        // Counted after the frame with the toggle, since Forever may still tick in that frame
        // before it is stopped.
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
    // One step comes from the start itself and one from each of the two frames.
    EXPECT_EQ(early->steps, 3);
}

namespace {
// Nests routines up to three deep. The handles are kept as fields so that a test can stop a child
// while its parent is waiting for it.
struct Family : Component {
    std::vector<std::string> log;
    RoutineHandle child, parent;

    Routine Child(int frames) {
        // With 0 frames the loop is skipped and the child ends without waiting even once.
        for (int i = 0; i < frames; ++i) {
            log.push_back("child");
            co_await NextFrame();
        }
        log.push_back("child done");
    }
    Routine Parent(int childFrames) {
        log.push_back("parent");
        child = StartRoutine(Child(childFrames));
        // If the child has already finished inside StartRoutine, this does not wait and the parent
        // goes straight on.
        co_await child;
        log.push_back("parent done");
    }
    Routine Grandparent() {
        parent = StartRoutine(Parent(1));
        co_await parent;
        log.push_back("grandparent done");
    }
};

struct AwaitFixture : ::testing::Test {
    World world;
    Family* family = world.CreateObject("F")->AddComponent<Family>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    using Log = std::vector<std::string>;
};
}  // namespace

TEST_F(AwaitFixture, TheAwaitingRoutineResumesInTheStepTheChildFinishes) {
    family->StartRoutine(family->Parent(2));
    EXPECT_EQ(family->log, (Log{"parent", "child"}));
    Frames(1);
    EXPECT_EQ(family->log, (Log{"parent", "child", "child"}));
    Frames(1);
    // The child needs two frames for its two waits. In the second frame it logs its end, and the
    // parent resumes before that frame is over.
    EXPECT_EQ(family->log, (Log{"parent", "child", "child", "child done", "parent done"}));
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

TEST_F(AwaitFixture, AChildDoneInItsFirstStepDoesNotHoldTheParent) {
    family->StartRoutine(family->Parent(0));
    // No frame has been stepped: the parent, the child and the rest of the parent all ran inside
    // StartRoutine.
    EXPECT_EQ(family->log, (Log{"parent", "child done", "parent done"}));
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

TEST_F(AwaitFixture, StoppingTheParentMidChildStopsTheChild) {
    RoutineHandle parent = family->StartRoutine(family->Parent(100));
    Frames(2);
    // A stop is passed down to the awaited child, which otherwise would go on logging for up to
    // 100 frames.
    family->StopRoutine(parent);
    Log before = family->log;
    Frames(3);
    EXPECT_EQ(family->log, before);
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

TEST_F(AwaitFixture, AStoppedChildLetsTheParentGoOn) {
    family->StartRoutine(family->Parent(100));
    Frames(1);
    family->StopRoutine(family->child);
    Frames(1);
    // The child logged at its start and in the first frame. "child done" is absent because it was
    // stopped, yet the parent still resumes in the next frame.
    EXPECT_EQ(family->log, (Log{"parent", "child", "child", "parent done"}));
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

TEST_F(AwaitFixture, NestedAwaitsFinishInnermostFirstAndStopOutermostDown) {
    RoutineHandle top = family->StartRoutine(family->Grandparent());
    // The child waits for one frame only, and its end releases the parent and then the grandparent
    // within that frame.
    Frames(1);
    EXPECT_EQ(family->log, (Log{"parent", "child", "child done", "parent done", "grandparent done"}));
    EXPECT_EQ(world.RunningRoutines(), 0u);

    family->log.clear();
    top = family->StartRoutine(family->Grandparent());
    // Grandparent, parent and child are all alive after the start; stopping the outermost must end
    // all three.
    EXPECT_EQ(world.RunningRoutines(), 3u);
    family->StopRoutine(top);
    Frames(2);
    EXPECT_EQ(family->log, (Log{"parent", "child"}));
    EXPECT_EQ(world.RunningRoutines(), 0u);
}

// A world stepped while another is current (tests, tools) still times its routines by its own clock.
TEST(RoutineClockOfItsWorld, WaitsCountFromTheClockOfTheRoutinesWorld) {
    World own;
    auto* runner = own.CreateObject("R")->AddComponent<Runner>();
    World other;
    // Puts the other world's clock a full second ahead, while the world that owns the routine is
    // still at its start.
    for (int i = 0; i < 60; ++i) other.Step(1.0f / 60);
    runner->StartRoutine(runner->Seconds(false));
    // 31 steps are about 0.517 s, just past the 0.5 s wait. A deadline taken from the other
    // world's clock would not have been reached yet.
    for (int i = 0; i < 31; ++i) own.Step(1.0f / 60);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"waited"}));
}
