/*
 * Both helpers test the tween's state before calling Kill, and return false without touching one
 * that fails the test.
 */
#include "framework/util/TweenExtensions.h"

namespace Zarvik {

bool TweenExtensions::KillIfActiveOrPlaying(Engine::Tween tween, bool complete) {
    if (!tween.IsActive() || !tween.IsPlaying()) return false;
    tween.Kill(complete);
    return true;
}

bool TweenExtensions::KillIfPlaying(Engine::Tween tween, bool complete) {
    if (!tween.IsPlaying()) return false;
    tween.Kill(complete);
    return true;
}

}  // namespace Zarvik
