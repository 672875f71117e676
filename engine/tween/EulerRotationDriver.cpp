/*
 * Interpolates Euler angles as a plain vector and converts each result to a quaternion; Capture
 * must run before Apply to set the starting angles.
 */
#include "engine/tween/EulerRotationDriver.h"

#include "engine/tween/TweenLerp.h"

#include <utility>

namespace Engine {

EulerRotationDriver::EulerRotationDriver(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 toDegrees)
    : _getter(std::move(getter)), _setter(std::move(setter)), _to(toDegrees) {}

void EulerRotationDriver::Capture() { _from = EulerFromQuat(_getter()); }

void EulerRotationDriver::Apply(float t) { _setter(QuatFromEuler(TweenLerp(_from, _to, t))); }

}  // namespace Engine
