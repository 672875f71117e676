/*
 * Slides a RectTransform between two stored anchored positions; OnCreate looks it up once, and
 * Play does nothing without it.
 */
#include "uikit/AnchorMoveAnimation.h"

#include "engine/core/Archive.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UiTween.h"

using namespace Engine;

namespace Trevane {

void AnchorMoveAnimation::Serialize(Archive& a) {
    a("startPos", _startPos)("endPos", _endPos)("duration", _duration)("ease", _ease);
}

void AnchorMoveAnimation::OnCreate() { _rectTransform = GetComponent<RectTransform>(); }

void AnchorMoveAnimation::Play(AnimationDirection direction) {
    RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    bool forward = direction == AnimationDirection::StartToEnd;
    // The old tween has to stop before the snap, or two would write the same position.
    _moveTween.Kill();
    rect->anchoredPosition = forward ? _startPos : _endPos;
    _moveTween = UiTween::AnchorPos(*rect, forward ? _endPos : _startPos, _duration).SetEase(_ease);
}

}  // namespace Trevane
