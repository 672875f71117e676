#include "engine/tween/JumpDriver.h"

#include "engine/tween/TweenLerp.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

JumpDriver::JumpDriver(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float power, int hops)
    : _getter(std::move(getter)), _setter(std::move(setter)), _to(to), _power(power), _hops(std::max(hops, 1)) {}

void JumpDriver::Capture() { _from = _getter(); }

void JumpDriver::Apply(float t) {
    Vec3 p = TweenLerp(_from, _to, t);
    // The arc follows the clamped progress: an overshooting curve must not dig below the line.
    float u = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(_hops);
    float hop = u - std::floor(u);
    p.y += _power * 4 * hop * (1 - hop);
    _setter(p);
}

}  // namespace Engine
