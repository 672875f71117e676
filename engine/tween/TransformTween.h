#pragma once

#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// Tweens of a transform, bound to its scene object: they stop when it is destroyed.
// Start values are read when each tween starts.
class TransformTween {
public:
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    // One coordinate of the local position (0 x, 1 y, 2 z); the others are left alone.
    static Tween LocalMoveAxis(Transform& t, int axis, float to, float duration);
    static Tween LocalScale(Transform& t, Vec3 to, float duration);
    static Tween LocalScale(Transform& t, Vec3 from, Vec3 to, float duration);
    static Tween Rotate(Transform& t, Vec3 toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, Vec3 toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, Quat to, float duration);
    // `hops` arcs to `to`, each rising `power` above the straight path.
    static Tween LocalJump(Transform& t, Vec3 to, float power, int hops, float duration);
    // Shakes the local scale by up to `punch` and settles back on the start scale.
    static Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
};

}  // namespace Engine
