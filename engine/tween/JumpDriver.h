#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

#include <functional>

namespace Engine {

// Moves along the straight line to the target while hopping: each hop is a parabola whose
// top lies `power` units above the line, on the world-up axis of the setter's space.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float power, int hops);

    void Capture() override;
    void Apply(float t) override;

private:
    std::function<Vec3()> _getter;
    std::function<void(Vec3)> _setter;
    Vec3 _from{0, 0, 0}, _to;
    float _power;
    int _hops;
};

}  // namespace Engine
