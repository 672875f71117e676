#pragma once

namespace Engine {

// What a tween animates. Capture reads the start value when the tween starts (after its
// delay); Apply writes the value at eased progress t (0 start, 1 end, beyond for overshoot).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Capture() = 0;
    virtual void Apply(float t) = 0;
};

}  // namespace Engine
