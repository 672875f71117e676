#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <memory>

namespace Engine {
class Component;
}

namespace Vorn {

// One running animation of a component, run as a routine of that component so it dies with
// it. Copies start empty: a cloned object has no animation running.
class Tween {
public:
    enum class Ease { Linear, OutQuad, InQuad, OutBack, InBack };

    Tween() = default;
    Tween(const Tween&) {}
    Tween& operator=(const Tween&) { return *this; }

    // Calls `apply` with the eased progress 0…1 every frame for `seconds` (scaled time unless
    // `unscaled`), then `onComplete`. Replaces (kills) the animation this handle held.
    void Start(Engine::Component& owner, float seconds, Ease ease, std::function<void(float)> apply,
               std::function<void()> onComplete = {}, bool unscaled = false);
    // Runs `onComplete` once `seconds` have passed.
    void Delay(Engine::Component& owner, float seconds, std::function<void()> onComplete, bool unscaled);
    // Stops without completing; nothing happens when none is running.
    void Kill(Engine::Component& owner);
    bool IsPlaying() const { return _playing && *_playing; }

    static float Evaluate(Ease ease, float t);

private:
    Engine::RoutineHandle _handle;
    std::shared_ptr<bool> _playing;
};

}  // namespace Vorn
