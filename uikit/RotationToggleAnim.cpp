/*
 * Alternates an object between two local rotations, with a flag that remembers which one comes
 * next.
 */
#include "uikit/RotationToggleAnim.h"

#include "engine/core/Archive.h"
#include "engine/tween/TransformTween.h"

using namespace Engine;

namespace Trevane {

void RotationToggleAnim::Serialize(Archive& a) {
    a("duration", _duration)("ease", _ease)("defRotation", _defRotation)("targetRotation", _targetRotation);
}

void RotationToggleAnim::ResetRotation() {
    // Sets the angles directly, so an enabled object starts at its default rotation.
    transform().SetLocalEulerAngles(_defRotation);
    _isBackwards = false;
}

void RotationToggleAnim::Rotate() {
    if (_tween.IsPlaying()) return;
    _tween.Kill();
    Vec3 to = _isBackwards ? _defRotation : _targetRotation;
    _tween = TransformTween::LocalRotate(transform(), to, _duration, RotateMode::Shortest).SetEase(_ease);
    // Flipped as the turn starts, so IsBackwards() is already true during the first turn.
    _isBackwards = !_isBackwards;
}

}  // namespace Trevane
