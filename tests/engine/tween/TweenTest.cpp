/*
 * Exercises single tweens through their whole life: start, delay, loops, pause, restart,
 * completion, kill and the loss of their target or world. Tests either step the whole world, which
 * supplies scaled and unscaled time, or call tweens.Update with both times given. Results are read
 * from the fixture's value, which tweens reach through getter and setter lambdas, and from an
 * event list filled by callbacks. Handles are kept past a tween's death on purpose, to check that
 * they then do nothing.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/OwnedTween.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
class TweenTest : public TweenFixture {
protected:
    float value = 0;
    std::vector<std::string> events;

    // Gives no start value: the tween reads value through the getter when it starts. The easing is
    // the default unless the caller sets one.
    Tween FloatTo(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Logs start, complete and kill in the order they arrive, so a test can check both which
    // callbacks ran and in what order.
    Tween& Record(Tween& t) {
        return t.OnStart([this] { events.push_back("start"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
};
}  // namespace

TEST_F(TweenTest, ReachesItsEndValueExactlyThenDies) {
    // Decimals such as 0.1 and 0.7 have no exact float form, so start + (end - start) could miss
    // the end by a rounding error. The exact comparisons below demand the end value itself.
    value = 0.1f;
    Vec2 v2{0.1f, 0.3f};
    Color color{0.1f, 0.2f, 0.3f, 0.4f};
    Quat q = QuatIdentity();
    const Quat qEnd = QuatFromEuler({10, 77, 3});
    Tween f = FloatTo(0.7f, 0.5f).SetEase("OutBack");
    tweens.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{0.7f, -1.3f}, 0.5f).SetEase("InOutSine");
    tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color{0.9f, 0.7f, 0.1f, 0.3f}, 0.5f);
    tweens.To([&] { return q; }, [&](Quat r) { q = r; }, qEnd, 0.5f).SetEase("InOutBack");
    Record(f);

    // Runs 31 frames, one more than 0.5 seconds needs, so rounding in the frame times cannot leave
    // the tweens unfinished.
    Run(0.5f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(v2, Vec2(0.7f, -1.3f));
    EXPECT_EQ(color, (Color{0.9f, 0.7f, 0.1f, 0.3f}));
    EXPECT_EQ(q, qEnd);
    // A tween that completes is also killed afterwards, so the kill callback runs on both ways
    // out.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(f.IsActive());
    EXPECT_FALSE(f.IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    FloatTo(1, 1);
    tweens.Update(0.5f, 0.5f);
    // 1 - (1 - 0.5) * (1 - 0.5) = 0.75, where a linear curve would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween t = FloatTo(10, 1).SetDelay(0.5f).SetEase(EaseCurve::Linear);
    Record(t);
    tweens.Update(0.25f, 0.25f);
    value = 4;  // moved by someone else while the tween waits
    // The delay ends exactly here. The tween starts and reads 4, not the 0 that value held when
    // the tween was made.
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_EQ(value, 4);
    tweens.Update(0.5f, 0.5f);
    // Half of the way from 4 to 10.
    EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(TweenTest, FromToWritesTheStartAtOnce) {
    tweens.FromTo([this](float v) { value = v; }, 3.0f, 5.0f, 1.0f).SetEase("Linear");
    EXPECT_EQ(value, 3);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 4);
}

TEST_F(TweenTest, KillNeverCompletesUnlessAsked) {
    Tween plain = FloatTo(1, 1).SetEase("Linear");
    Record(plain);
    tweens.Update(0.25f, 0.25f);
    // A plain kill leaves the value where the last step put it and skips the complete callback.
    plain.Kill();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "kill"}));
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(plain.IsActive());
    plain.Kill(true);  // dead handle: nothing happens
    EXPECT_FLOAT_EQ(value, 0.25f);

    events.clear();
    value = 0;
    Tween completed = FloatTo(2, 1).SetDelay(5);
    Record(completed);
    // With true, the waiting tween still goes through its start before completion, so the start
    // callback is not lost.
    completed.Kill(true);  // still in its delay: starts, jumps to the end
    EXPECT_EQ(value, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenTest, LoopsRestartOrYoyoTheRightNumberOfTimes) {
    struct Case {
        LoopType type;
        int loops;
        float midSecondLoop, end;
    } cases[] = {
        {LoopType::Restart, 3, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f},
        {LoopType::Yoyo, 3, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        value = 0;
        int completions = 0;
        float quarterInto2nd = 0;
        Tween t = tweens.FromTo([this](float v) { value = v; }, 0.0f, 1.0f, 1.0f)
                      .SetEase("Linear")
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; });
        // One whole loop and a quarter of the second: 0.25 when restarting, 0.75 when coming back.
        tweens.Update(1.25f, 1.25f);
        quarterInto2nd = value;
        EXPECT_EQ(t.CompletedLoops(), 1);
        tweens.Update(0.25f, 0.25f);
        EXPECT_FLOAT_EQ(value, c.midSecondLoop);
        // 1.5 seconds have passed, so this stops 0.01 short of the end: with 3 loops it adds 1.49
        // and reaches 2.99. The unscaled time can be 0 because these tweens run on scaled time.
        tweens.Update(static_cast<float>(c.loops) - 1.5f - 0.01f, 0);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completions, 0);
        // Crosses the end by 0.01. Completion is reported once for the whole tween, not once per
        // loop.
        tweens.Update(0.02f, 0);
        EXPECT_EQ(completions, 1);
        // With Yoyo an even number of loops ends back at the start value, an odd number at the end
        // value.
        EXPECT_EQ(value, c.end);
        EXPECT_FLOAT_EQ(quarterInto2nd, c.type == LoopType::Yoyo ? 0.75f : 0.25f);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    Tween t = FloatTo(1, 0.1f).SetEase("Linear").SetLoops(-1);
    Run(10);
    EXPECT_TRUE(t.IsPlaying());
    // -1 stands for an endless total when loops are counted in.
    EXPECT_EQ(t.Duration(true), -1);
    // An endless tween has no last loop, so completing it goes to the end of the one it is in.
    t.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensOnly) {
    world.Time().timeScale = 0;
    float unscaledValue = 0;
    bool scaledCall = false, unscaledCall = false;
    FloatTo(1, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time, as the last argument does for the second
    // delayed call.
    tweens.To([&] { return unscaledValue; }, [&](float v) { unscaledValue = v; }, 1.0f, 0.5f).SetUpdate(true);
    tweens.DelayedCall(0.5f, [&] { scaledCall = true; });
    tweens.DelayedCall(
        0.5f, [&] { unscaledCall = true; }, true);
    Run(0.5f);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(scaledCall);
    EXPECT_EQ(unscaledValue, 1);
    EXPECT_TRUE(unscaledCall);

    world.Time().timeScale = 1;
    // The scaled tween and call were only held, not dropped: they finish once time flows again.
    Run(0.5f);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = FloatTo(1, 1).SetEase("Linear");
    tweens.Update(0.25f, 0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    // The 0.5 seconds spent paused are not caught up: 0.25 + 0.5 = 0.75.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, RestartGoesBackToTheStartAndTheDelay) {
    value = 2;
    Tween t = FloatTo(4, 1).SetEase("Linear").SetDelay(0.5f);
    // 0.5 of delay and then half of the run from 2 to 4, giving 3.
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 3);
    // Puts the start value back at once, and the delay has to pass again before the value moves.
    t.Restart();
    EXPECT_EQ(value, 2);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(value, 2);
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(value, 4);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    struct Fader : Component {
        float alpha = 1;
    };
    GameObject* object = world.CreateObject("Fader");
    Fader* fader = object->AddComponent<Fader>();
    int writes = 0, callbacks = 0;
    // The lambdas hold a bare pointer to the component, so calling either of them after the object
    // is gone would touch freed memory. SetTarget is what ties the tween's life to the component.
    Tween t = tweens
                  .To([fader] { return fader->alpha; },
                      [fader, &writes](float a) {
                          fader->alpha = a;
                          ++writes;
                      },
                      0.0f, 1.0f)
                  .SetTarget(*fader)
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    Steps(3);
    EXPECT_EQ(writes, 3);
    world.DestroyImmediate(object);
    Steps(3);
    EXPECT_EQ(writes, 3);
    // Losing the target ends the tween silently: neither the complete nor the kill callback runs.
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Tween first = FloatTo(1, 1);
    first.Kill();
    float other = 0;
    Tween second = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // The new tween sits in the same slot, so the index alone cannot tell the two apart; the old
    // handle must still be recognised as dead.
    EXPECT_EQ(first.Key().handle.index, second.Key().handle.index);
    first.Kill();
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    // A handle that was never given a tween counts as inactive.
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, HandleOutlivingItsWorldIsHarmless) {
    Tween t;
    {
        // The inner world, and its tween system with it, is destroyed at the end of this block
        // while t lives on.
        World other;
        t = other.GetSystem<TweenSystem>().DelayedCall(1, [] {});
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
}

TEST_F(TweenTest, CallbacksMayKillTheirTweenOrStartTheNextOne) {
    Tween self = FloatTo(1, 1);
    int updates = 0;
    // The tween kills itself from inside its own update, so one call is all it gets.
    self.OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Tween chained;
    tweens.DelayedCall(0.1f, [&] {
        // Adds a tween while the system is in the middle of stepping. The second call falls due
        // about 0.2 seconds in, well within the run.
        chained = tweens.DelayedCall(0.1f, [&] { events.push_back("second"); });
        events.push_back("first");
    });
    Run(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenTest, KillByIdStopsOnlyThoseTweens) {
    float other = 0;
    FloatTo(1, 1).SetId("fade");
    Tween kept = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetId("move");
    // Returns how many tweens matched the id; true completes them, so value jumps to 1.
    EXPECT_EQ(tweens.Kill("fade", true), 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(kept.GetId(), "move");
}

TEST_F(TweenTest, UnknownEaseNameWarnsAndKeepsTheCurve) {
    LogCapture log;
    FloatTo(1, 1).SetEase("Wobbly");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Wobbly"));
    tweens.Update(0.5f, 0.5f);
    // Still the default OutQuad value, so the unknown name changed nothing.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

namespace {
// Makes its tweens in the input phase, before the frame's tween phase, as game code does.
class TweensMadeEarlyInTheFrame final : public WorldSystem {
public:
    explicit TweensMadeEarlyInTheFrame(World& world) : _tweens(world.GetSystem<TweenSystem>()) {}
    void Input() override {
        // Input runs each frame, but the two tweens must be made just once, in the first.
        if (made) return;
        made = true;
        _tweens.FromTo([this](float v) { plain = v; }, 0.0f, 1.0f, 1.0f).SetEase("Linear");
        _tweens.FromTo([this](float v) { held = v; }, 0.0f, 1.0f, 1.0f).SetEase("Linear").SetStartNextFrame();
    }
    bool made = false;
    // -1 lies outside the tweens' range of 0 to 1, so a value that was never written can be told
    // from a written start of 0.
    float plain = -1, held = -1;

private:
    TweenSystem& _tweens;
};
}  // namespace

TEST_F(TweenTest, StartNextFrameHoldsTheFirstStepOfATweenMadeDuringTheFrame) {
    // Fetching the system adds it to the world before the first step, so its Input runs in that
    // frame.
    auto& maker = world.GetSystem<TweensMadeEarlyInTheFrame>();
    Steps(1);
    // The plain tween is already moved by the frame that made it, while the held one shows its
    // start value and stays one frame behind from then on.
    EXPECT_FLOAT_EQ(maker.plain, Frame);
    EXPECT_EQ(maker.held, 0);
    Steps(1);
    EXPECT_FLOAT_EQ(maker.plain, 2 * Frame);
    EXPECT_FLOAT_EQ(maker.held, Frame);
}

TEST_F(TweenTest, StartNextFrameOutsideAFrameStartsOnTheNextStep) {
    FloatTo(1, 1).SetEase("Linear").SetStartNextFrame();
    Steps(1);
    // Made between frames, the tween has no running frame to wait out, so the first step moves it
    // and no frame is lost.
    EXPECT_FLOAT_EQ(value, Frame);
}

// A cloned component must not reach the animation of the one it was copied from.
TEST_F(TweenTest, OwnedTweenCopyStartsWithNone) {
    OwnedTween<> owned;
    owned = FloatTo(1, 1);
    OwnedTween<> copy(owned);
    EXPECT_FALSE(copy.IsActive());
    // Assignment has to behave like the copy constructor: the copy stays empty and the source
    // keeps its running tween.
    copy = owned;
    EXPECT_FALSE(copy.IsActive());
    EXPECT_TRUE(owned.IsActive());
}
