#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

// A tween made of tweens and callbacks placed on one timeline. Build it before it starts
// (its first frame); a tween added to it is run by it and no longer on its own. It is
// stored and controlled like any tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenKey key) : Tween(key) {}

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the tween or callback added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

}  // namespace Engine
