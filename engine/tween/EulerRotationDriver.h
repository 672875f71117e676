#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

#include <functional>

namespace Engine {

// Turns through the Euler angles themselves: from (0, 0, 0) to (0, 360, 0) spins once,
// where the shortest way would not move at all.
class EulerRotationDriver final : public TweenDriver {
public:
    EulerRotationDriver(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 toDegrees);

    void Capture() override;
    void Apply(float t) override;

private:
    std::function<Quat()> _getter;
    std::function<void(Quat)> _setter;
    Vec3 _from{0, 0, 0}, _to;
};

}  // namespace Engine
