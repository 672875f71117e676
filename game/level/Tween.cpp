/*
 * Runs a timed animation as a coroutine on the owning component. Start kills the previous run,
 * then hands Animate a flag shared with the Tween, and that flag is what IsPlaying reads. Animate
 * clears it at the natural end and Kill clears it on an early stop.
 */
#include "game/level/Tween.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace Vorn {

using namespace Engine;

namespace {

Routine Animate(std::shared_ptr<bool> playing, float seconds, Tween::Ease ease, bool unscaled,
                std::function<void(float)> apply, std::function<void()> onComplete) {
    double start = unscaled ? RoutineClock::UnscaledNow() : RoutineClock::ScaledNow();
    if (apply) apply(Tween::Evaluate(ease, 0));
    while (true) {
        double now = unscaled ? RoutineClock::UnscaledNow() : RoutineClock::ScaledNow();
        // Measured from the start time rather than summed, so uneven frames add no drift. Zero or
        // negative seconds gives 1 at once: apply gets both ends and onComplete runs without
        // waiting a frame.
        float t = seconds > 0 ? static_cast<float>((now - start) / seconds) : 1.0f;
        if (t >= 1) break;
        if (apply) apply(Tween::Evaluate(ease, t));
        co_await NextFrame();
    }
    // The loop leaves before applying its last value, so the exact end is set here.
    if (apply) apply(Tween::Evaluate(ease, 1));
    *playing = false;
    // The flag is already down, so onComplete may Start the same Tween again without Kill stopping
    // the routine it is called from.
    if (onComplete) onComplete();
}

}  // namespace

float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float s = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Overshoots before settling: t = 0.5 gives about 1.09. InBack mirrors it, dipping to
        // about -0.09 at 0.5.
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    }
    return t;
}

void Tween::Start(Component& owner, float seconds, Ease ease, std::function<void(float)> apply,
                  std::function<void()> onComplete, bool unscaled) {
    Kill(owner);
    _playing = std::make_shared<bool>(true);
    _handle = owner.StartRoutine(Animate(_playing, seconds, ease, unscaled, std::move(apply), std::move(onComplete)));
    // An empty handle means no routine was started, so the flag must not stay up.
    if (!_handle) *_playing = false;
}

void Tween::Delay(Component& owner, float seconds, std::function<void()> onComplete, bool unscaled) {
    Start(owner, seconds, Ease::Linear, {}, std::move(onComplete), unscaled);
}

void Tween::Kill(Component& owner) {
    if (!IsPlaying()) return;
    *_playing = false;
    owner.StopRoutine(_handle);
    _handle = {};
}

}  // namespace Vorn
