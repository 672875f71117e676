/*
 * Offsets a vector by a sine wave that fades linearly to zero; Apply works from the value stored
 * by Capture, so offsets do not accumulate.
 */
#include "engine/tween/PunchDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {

PunchDriver::PunchDriver(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, int vibrato,
                         float elasticity)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _punch(punch),
      _vibrato(std::max(vibrato, 1)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchDriver::Capture() { _start = _getter(); }

void PunchDriver::Apply(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float wave = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(_vibrato) * t);
    if (wave < 0) wave *= _elasticity;
    // With vibrato 1 and t = 0.25 the sine is 1, so the offset is 0.75 of _punch.
    _setter(_start + _punch * ((1 - t) * wave));
}

}  // namespace Engine
