#pragma once

#include "engine/tween/Tween.h"

namespace Zarvik {

// The common way to stop an owned tween.
class TweenExtensions {
public:
    // Kills (jumping to the end first when `complete`) a tween that is both active and
    // playing; an absent, finished, killed or paused one is left alone. True when killed.
    static bool KillIfActiveOrPlaying(Engine::Tween tween, bool complete);
    // The same for a tween that exists and plays.
    static bool KillIfPlaying(Engine::Tween tween, bool complete);
};

}  // namespace Zarvik
