#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

#include <functional>

namespace Engine {

// Shakes away from the start value by up to `punch` and back, `vibrato` times, dying down
// to the start value exactly. Elasticity 1 swings as far back as forth, 0 never goes behind
// the start.
class PunchDriver final : public TweenDriver {
public:
    PunchDriver(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, int vibrato,
                float elasticity);

    void Capture() override;
    void Apply(float t) override;

private:
    std::function<Vec3()> _getter;
    std::function<void(Vec3)> _setter;
    Vec3 _start{0, 0, 0}, _punch;
    int _vibrato;
    float _elasticity;
};

}  // namespace Engine
