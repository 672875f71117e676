/*
 * Drives a fill image from a value between 0 and 1 and plays the bar's punch and show/hide
 * animations. SetValue stores the target first and then tweens the image toward it, so Value() can
 * be ahead of what is drawn. Enable and disable finish both tweens, which leaves the fill at its
 * target and the emblem at its rest scale.
 */
#include "uikit/ProgressBar.h"

#include "engine/core/Archive.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/AnchorMoveAnimation.h"
#include "uikit/UiTween.h"

#include <algorithm>

using namespace Engine;

namespace Trevane {

void ProgressBar::Serialize(Archive& a) {
    a("fillImage", _fillImage)("finishEmblem", _finishEmblem)("showHideAnimation", _showHideAnimation)(
        "txtLevelInRect", _txtLevelInRect)("txtLevelAbove", _txtLevelAbove)("updateOnEnable", _updateOnEnable)(
        "punch", _punch)("duration", _duration)("vibrato", _vibrato)("ease", _ease)("value", _value);
}

void ProgressBar::OnCreate() {
    // Draws the value loaded from data without a tween.
    if (Image* fill = _fillImage.Get()) fill->SetFillAmount(_value);
}

void ProgressBar::OnEnable() {
    _setValueTween.Kill(true);
    _punchTween.Kill(true);
    if (_updateOnEnable) SetActualLevelNumber();
}

void ProgressBar::OnDisable() {
    _setValueTween.Kill(true);
    _punchTween.Kill(true);
}

Tween ProgressBar::SetValue(float value, float duration, std::optional<std::string> ease) {
    // Killed without completing, so the fill goes on from where it stands rather than jumping to
    // the old target.
    _setValueTween.Kill();
    // Out-of-range input is pulled to the nearest end: 1.3 is stored as 1 and -0.2 as 0.
    _value = std::clamp(value, 0.0f, 1.0f);
    Image* fill = _fillImage.Get();
    // The value is stored even without an image; the caller then gets an empty tween.
    if (!fill) return {};
    _setValueTween = UiTween::Fill(*fill, _value, duration);
    if (ease) _setValueTween.SetEase(*ease);
    return _setValueTween;
}

void ProgressBar::Show() {
    // Showing plays the same animation as Hide, in the opposite direction.
    if (AnchorMoveAnimation* a = _showHideAnimation.Get()) a->Play(AnimationDirection::EndToStart);
}

void ProgressBar::Hide() {
    if (AnchorMoveAnimation* a = _showHideAnimation.Get()) a->Play(AnimationDirection::StartToEnd);
}

void ProgressBar::PunchFinishEmblem() {
    RectTransform* emblem = _finishEmblem.Get();
    if (!emblem) return;
    _punchTween = TransformTween::PunchScale(emblem->transform(), _punch, _duration, _vibrato, 1).SetEase(_ease);
}

void ProgressBar::SetLevelNumber(int levelNumber) {
    // Either label may be missing; the other is still written.
    for (Text* label : {_txtLevelInRect.Get(), _txtLevelAbove.Get()})
        if (label) label->text = std::to_string(levelNumber);
}

void ProgressBar::SetActualLevelNumber() { SetLevelNumber(1); }

}  // namespace Trevane
