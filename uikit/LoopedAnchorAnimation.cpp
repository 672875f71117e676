/*
 * Plays an endless there-and-back move of the element's anchored position, either on enable or
 * when Play is called.
 */
#include "uikit/LoopedAnchorAnimation.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UiTween.h"

using namespace Engine;

namespace Trevane {

void LoopedAnchorAnimation::Serialize(Archive& a) {
    a("startPos", _startPos)("endPos", _endPos)("duration", _duration)("ease", _ease)("playOnEnable", _playOnEnable);
}

void LoopedAnchorAnimation::OnCreate() { _rectTransform = GetComponent<RectTransform>(); }

void LoopedAnchorAnimation::OnEnable() {
    if (_playOnEnable) Play();
}

void LoopedAnchorAnimation::Play() {
    RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    _seq.Kill();
    // A sequence stopped midway leaves the element where it was, so each Play puts it back at the
    // start first.
    rect->anchoredPosition = _startPos;
    _seq = world().GetSystem<TweenSystem>().CreateSequence();
    // Each leg takes the full duration, so 0.5 gives a round trip of 1.
    _seq.Append(UiTween::AnchorPos(*rect, _endPos, _duration).SetEase(_ease))
        .Append(UiTween::AnchorPos(*rect, _startPos, _duration).SetEase(_ease));
    _seq.SetLoops(-1).SetTarget(*rect);
}

}  // namespace Trevane
