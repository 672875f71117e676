/*
 * Builds tweens that read and write a Transform through small lambdas. Plain value changes go to
 * the TweenSystem's To or FromTo, while jumps, punches and direct Euler turns hand it a driver
 * object. Bound then ties each tween to the transform's game object. The lambdas hold the
 * transform by reference, so that binding matters: without it a tween could outlive what it writes
 * to.
 */
#include "engine/tween/TransformTween.h"

#include "engine/core/World.h"
#include "engine/tween/EulerRotationDriver.h"
#include "engine/tween/JumpDriver.h"
#include "engine/tween/PunchDriver.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace Engine {

namespace {
TweenSystem& SystemOf(Transform& t) { return t.gameObject().world().GetSystem<TweenSystem>(); }

Tween Bound(Transform& t, Tween tween) { return tween.SetTarget(t.gameObject()); }

// Shared by Rotate and the Euler form of LocalRotate; local picks the space for the getter and
// setter together, so start and target are in the same space.
Tween Rotation(Transform& t, bool local, Vec3 toDegrees, float duration, RotateMode mode) {
    // Both branches are wrapped in std::function because two lambdas have different types and the
    // conditional operator needs a common one.
    std::function<Quat()> get = local ? std::function<Quat()>([&t] { return t.localRotation(); })
                                      : std::function<Quat()>([&t] { return t.rotation(); });
    std::function<void(Quat)> set = local ? std::function<void(Quat)>([&t](Quat q) { t.SetLocalRotation(q); })
                                          : std::function<void(Quat)>([&t](Quat q) { t.SetRotation(q); });
    TweenSystem& system = SystemOf(t);
    if (mode == RotateMode::EulerDirect)
        return Bound(t, system.Drive(std::make_unique<EulerRotationDriver>(get, set, toDegrees), duration));
    // As a quaternion the target loses full turns: 360 degrees is the same orientation as 0, so
    // only EulerDirect can spin all the way round.
    return Bound(t, system.To(get, set, QuatFromEuler(toDegrees), duration));
}
}  // namespace

Tween TransformTween::Move(Transform& t, Vec3 to, float duration) {
    return Bound(t, SystemOf(t).To([&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, to, duration));
}

Tween TransformTween::LocalMove(Transform& t, Vec3 to, float duration) {
    return Bound(
        t, SystemOf(t).To([&t] { return t.localPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, to, duration));
}

Tween TransformTween::LocalMoveAxis(Transform& t, int axis, float to, float duration) {
    // Keeps the index within the vector; -1 acts on x and 5 on z.
    axis = std::clamp(axis, 0, 2);
    return Bound(t, SystemOf(t).To([&t, axis] { return t.localPosition()[axis]; },
                                   [&t, axis](float v) {
                                       // The position is read again on every write and only one
                                       // coordinate replaced, so tweens on different axes can run
                                       // together without undoing each other.
                                       Vec3 p = t.localPosition();
                                       p[axis] = v;
                                       t.SetLocalPosition(p);
                                   },
                                   to, duration));
}

Tween TransformTween::LocalScale(Transform& t, Vec3 to, float duration) {
    return Bound(t,
                 SystemOf(t).To([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, to, duration));
}

// No getter is needed, as the start scale is given and not read from the transform.
Tween TransformTween::LocalScale(Transform& t, Vec3 from, Vec3 to, float duration) {
    return Bound(t, SystemOf(t).FromTo([&t](Vec3 s) { t.SetLocalScale(s); }, from, to, duration));
}

Tween TransformTween::Rotate(Transform& t, Vec3 toDegrees, float duration, RotateMode mode) {
    return Rotation(t, false, toDegrees, duration, mode);
}

Tween TransformTween::LocalRotate(Transform& t, Vec3 toDegrees, float duration, RotateMode mode) {
    return Rotation(t, true, toDegrees, duration, mode);
}

// Takes the orientation directly, without a conversion from Euler angles.
Tween TransformTween::LocalRotate(Transform& t, Quat to, float duration) {
    return Bound(
        t, SystemOf(t).To([&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, to, duration));
}

// The driver works in local space, so the hops rise along the parent's y axis.
Tween TransformTween::LocalJump(Transform& t, Vec3 to, float power, int hops, float duration) {
    auto driver = std::make_unique<JumpDriver>([&t] { return t.localPosition(); },
                                               [&t](Vec3 p) { t.SetLocalPosition(p); }, to, power, hops);
    return Bound(t, SystemOf(t).Drive(std::move(driver), duration));
}

Tween TransformTween::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto driver = std::make_unique<PunchDriver>([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); },
                                                punch, vibrato, elasticity);
    // Ownership of the driver passes to the system.
    return Bound(t, SystemOf(t).Drive(std::move(driver), duration));
}

}  // namespace Engine
