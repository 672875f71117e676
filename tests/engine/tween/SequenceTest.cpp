/*
 * Builds sequences of tweens, intervals and callbacks, drives them with hand-picked time steps and
 * checks values, event order and handle state. Children are placed on the sequence's timeline
 * before it starts; from then on the sequence moves, pauses and kills them. Most steps are calls
 * to tweens.Update with the scaled and unscaled time kept equal, so positions on the timeline can
 * be worked out by adding up the steps.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
class SequenceTest : public TweenFixture {
protected:
    float a = 0, b = 0;
    std::vector<std::string> events;

    // Linear easing makes the expected values plain fractions of the time passed. The target is
    // held by reference, so it must outlive the tween.
    Tween Linear(float& target, float from, float to, float duration) {
        return tweens.FromTo([&target](float v) { target = v; }, from, to, duration).SetEase("Linear");
    }
    // Records a tween's own start and completion under `name`.
    Tween Named(Tween t, const std::string& name) {
        // The name is captured by value because the callbacks run long after this call has
        // returned.
        return t.OnStart([this, name] { events.push_back(name + " start"); }).OnComplete([this, name] {
            events.push_back(name + " done");
        });
    }
};
}  // namespace

TEST_F(SequenceTest, PlacesTweensIntervalsAndCallbacksOnOneTimeline) {
    Sequence s = tweens.CreateSequence();
    // Before the last call the quarter callback sits at 0.25, a runs from 0.5 to 1.5, b from 0.5
    // to 1.0, and the end callback sits at 1.5. PrependInterval then moves them all by 0.25:
    // quarter to 0.5, a to 0.75 … 1.75, b to 0.75 … 1.25, end to 1.75.
    s.AppendInterval(0.5f)
        .Append(Named(Linear(a, 0, 1, 1), "a"))           // 0.5 … 1.5
        .Insert(0.5f, Named(Linear(b, 0, 2, 0.5f), "b"))  // 0.5 … 1.0
        .AppendCallback([this] { events.push_back("end"); })
        .InsertCallback(0.25f, [this] { events.push_back("quarter"); })
        .PrependInterval(0.25f);  // everything 0.25 later
    s.OnComplete([this] { events.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);

    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"quarter"});
    tweens.Update(0.5f, 0.5f);  // 1.0
    // Both tweens are 0.25 in: a quarter of the way for a, and half of the way from 0 to 2 for b.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    tweens.Update(0.5f, 0.5f);  // 1.5
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_EQ(b, 2);
    tweens.Update(0.5f, 0.5f);  // 2.0: past the end
    EXPECT_EQ(a, 1);
    // a and the end callback share the time 1.75; the child's completion comes first, then the
    // callback, then the sequence's own completion.
    EXPECT_EQ(events,
              (std::vector<std::string>{"quarter", "a start", "b start", "b done", "a done", "end", "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinStartsWithTheLastPlacedTween) {
    Sequence s = tweens.CreateSequence();
    // The joined tween starts at 1 along with b, not at 2, so it runs from 1 to 1.5 and adds
    // nothing to the length.
    s.Append(Linear(a, 0, 1, 1)).Append(Linear(b, 0, 1, 1)).Join(Linear(a, 5, 6, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    tweens.Update(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(a, 5.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTest, LaterStepReadsItsStartWhenItsTurnComes) {
    Sequence s = tweens.CreateSequence();
    s.Append(Linear(a, 0, 10, 1))
        .Append(tweens.To([this] { return a; }, [this](float v) { a = v; }, 20.0f, 1).SetEase("Linear"));
    // One step crosses from the first child into the second. The first must reach 10 before the
    // second reads its start, giving 10 + (20 - 10) * 0.5 = 15; a start read at creation would
    // have been 0 and given 10.
    tweens.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(a, 15);
}

TEST_F(SequenceTest, EndlessRestartLoopReplaysBothSteps) {
    // Out to 1 and back to 0, for ever.
    Sequence s = tweens.CreateSequence();
    s.Append(Linear(a, 0, 1, 1))
        .Append(tweens.To([this] { return a; }, [this](float v) { a = v; }, 0.0f, 1).SetEase("Linear"))
        .SetLoops(-1);
    // One loop lasts 2 seconds, so four steps of 0.5 cover it and the last one lands on the loop's
    // end.
    float expected[] = {0.5f, 1.0f, 0.5f, 0.0f};
    for (int loop = 0; loop < 3; ++loop)
        for (float e : expected) {
            tweens.Update(0.5f, 0.5f);
            EXPECT_NEAR(a, e, 1e-5f) << "loop " << loop;
        }
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CompletedLoops(), 3);
}

TEST_F(SequenceTest, YoyoRunsTheTimelineBackwards) {
    int calls = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(Linear(a, 0, 1, 1)).Append(Linear(b, 0, 1, 1)).InsertCallback(1.5f, [&] { ++calls; });
    s.SetLoops(2, LoopType::Yoyo);
    // The way out takes 2 seconds, so 2.5 stands at 1.5 on the timeline: a is still complete and b
    // is half undone.
    tweens.Update(2.5f, 2.5f);  // half a way back
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // At 3.5 the timeline stands at 0.5, so b is back at its start and a is halfway back.
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(calls, 2);  // crossed once each way
}

TEST_F(SequenceTest, KillLeavesChildrenWhereTheyAreUnlessCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        events.clear();
        Sequence s = tweens.CreateSequence();
        Tween first = Named(Linear(a, 0, 1, 1), "a");
        // The second child starts at 1, so it has not begun when the sequence is killed at 0.5.
        // Completing must therefore start it as well as finish it, in timeline order.
        s.Append(first).Append(Named(Linear(b, 0, 1, 1), "b"));
        s.OnComplete([this] { events.push_back("sequence done"); });
        tweens.Update(0.5f, 0.5f);
        s.Kill(complete);
        EXPECT_FALSE(s.IsActive());
        EXPECT_FALSE(first.IsActive());
        if (complete) {
            EXPECT_EQ(a, 1);
            EXPECT_EQ(b, 1);
            EXPECT_EQ(events, (std::vector<std::string>{"a start", "a done", "b start", "b done", "sequence done"}));
        } else {
            EXPECT_FLOAT_EQ(a, 0.5f);
            EXPECT_EQ(events, std::vector<std::string>{"a start"});
        }
    }
}

TEST_F(SequenceTest, ChildrenFollowTheSequenceAndRefuseControlOfTheirOwn) {
    LogCapture log;
    Sequence s = tweens.CreateSequence();
    Tween child = Linear(a, 0, 1, 1);
    s.Append(child);
    // Once appended, the child ignores Kill and logs a warning; its handle stays alive.
    child.Kill();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "through its sequence"));
    s.Pause();
    // The child's playing state follows that of its sequence.
    EXPECT_FALSE(child.IsPlaying());
    s.Play();
    EXPECT_TRUE(child.IsPlaying());

    Tween started = Linear(b, 0, 1, 1);
    tweens.Update(0.1f, 0.1f);
    Sequence late = tweens.CreateSequence();
    // A tween that has already run is refused, which leaves the new sequence empty with length 0.
    late.Append(started);
    EXPECT_FLOAT_EQ(late.Duration(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before it starts"));
    // Appending to a started sequence is refused too, so the length stays 1 instead of growing to
    // 2.
    s.Append(Linear(b, 0, 1, 1));  // s has started
    EXPECT_FLOAT_EQ(s.Duration(), 1);
}

TEST_F(SequenceTest, ChildWithDelayAndLoopsTakesItsWholeSpan) {
    Sequence s = tweens.CreateSequence();
    s.Append(Linear(a, 0, 1, 0.5f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo)).Append(Linear(b, 0, 1, 1));
    // The delay counts once and the loops twice: 0.5 + 2 * 0.5 = 1.5 for the first child, plus 1
    // for b.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(a, 0);
    tweens.Update(0.5f, 0.5f);  // 0.75: first loop half done
    EXPECT_FLOAT_EQ(a, 0.5f);
    tweens.Update(0.5f, 0.5f);  // 1.25: coming back
    EXPECT_FLOAT_EQ(a, 0.5f);
    tweens.Update(0.5f, 0.5f);  // 1.75: b a quarter in
    EXPECT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTest, SkipsAChildWhoseTargetIsGone) {
    GameObject* object = world.CreateObject("Column");
    int writes = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1).SetTarget(*object))
        .Join(Linear(a, 0, 1, 1));
    tweens.Update(0.25f, 0.25f);
    // The first step has written once. Afterwards the child with the lost target is passed over,
    // while the joined tween still runs to its end.
    world.DestroyImmediate(object);
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(a, 1);
}
