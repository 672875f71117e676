#include "uikit/CoinsCounter.h"

#include "engine/core/Archive.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/AnchorMoveAnimation.h"
#include "uikit/CountingLabel.h"
#include "uikit/FloatingTextSpawner.h"
#include "uikit/UiTween.h"

#include <limits>

using namespace Engine;

namespace Trevane {

void CoinsCounter::Serialize(Archive& a) {
    a("sizeFilter", _sizeFilter)("txtValue", _txtValue)("showHideAnimation", _showHideAnimation)(
        "updateDuration", _updateDuration)("updateEase", _updateEase)("useTextScale", _useTextScale)(
        "animatedTextScale", _animatedTextScale)("defaultTextScale", _defaultTextScale)(
        "scaleDuration", _scaleDuration)("scaleEase", _scaleEase)("useBarShift", _useBarShift)("pivot", _pivot)(
        "anchorShift", _anchorShift)("shiftDuration", _shiftDuration)("shiftEase", _shiftEase)(
        "useFloatingText", _useFloatingText)("floatingTextSpawner", _floatingTextSpawner)(
        "addingPrefix", _addingPrefix)("removingPrefix", _removingPrefix)("addingColor", _addingColor)("removingColor",
                                                                                                       _removingColor);
}

// The return halves of the pulse and the shift are stored in these same handles, so they are
// stopped too.
void CoinsCounter::OnDestroy() {
    _updateTween.Kill();
    _scaleTween.Kill();
    _shiftTween.Kill();
}

void CoinsCounter::SetValue(int value) {
    _value = value;
    if (Text* label = _txtValue.Get()) label->text = std::to_string(value);
    UpdateSizeFilter();
}

void CoinsCounter::Add(int value) {
    if (value <= 0) return;
    // Saved money saturates at the int's end; the counter shows the same, never a wrapped sum.
    _value = _value > std::numeric_limits<int>::max() - value ? std::numeric_limits<int>::max() : _value + value;
    AnimatedUpdate();
    Spawn(_addingPrefix, value, _addingColor);
}

void CoinsCounter::Remove(int value) {
    if (value <= 0) return;
    _value = _value < std::numeric_limits<int>::min() + value ? std::numeric_limits<int>::min() : _value - value;
    AnimatedUpdate();
    Spawn(_removingPrefix, value, _removingColor);
}

void CoinsCounter::Spawn(const std::string& prefix, int value, Color color) {
    if (!_useFloatingText) return;
    if (FloatingTextSpawner* spawner = _floatingTextSpawner.Get())
        spawner->Spawn(prefix + std::to_string(value), color);
}

// Played backwards, so the animation's start position is the shown place and its end the hidden
// one.
void CoinsCounter::Show() {
    if (AnchorMoveAnimation* a = _showHideAnimation.Get()) a->Play(AnimationDirection::EndToStart);
}

void CoinsCounter::Hide() {
    if (AnchorMoveAnimation* a = _showHideAnimation.Get()) a->Play(AnimationDirection::StartToEnd);
}

void CoinsCounter::AnimatedUpdate() {
    Text* label = _txtValue.Get();
    if (!label) return;
    // Stops the count in progress, or two would write different numbers into one label.
    _updateTween.Kill();
    Ref<CoinsCounter> self(this);
    _updateTween = CountingLabel::Count(*label, _value, _updateDuration, _updateEase, [self] {
                       if (self) self->UpdateSizeFilter();
                   }).OnStart([self] {
        if (!self) return;
        if (self->_useTextScale) self->TextScaleAnimation();
        if (self->_useBarShift) self->BarShiftAnimation();
    });
}

void CoinsCounter::TextScaleAnimation() {
    Text* label = _txtValue.Get();
    if (!label) return;
    Transform& t = label->transform();
    Ref<CoinsCounter> self(this);
    // Scaling up and coming back take `_scaleDuration` each, so the whole pulse lasts twice that.
    _scaleTween = TransformTween::LocalScale(t, Vec3(_animatedTextScale), _scaleDuration)
                      .SetEase(_scaleEase)
                      .OnComplete([self, &t] {
                          if (!self) return;
                          self->_scaleTween =
                              TransformTween::LocalScale(t, Vec3(self->_defaultTextScale), self->_scaleDuration)
                                  .SetEase(self->_scaleEase);
                      });
}

void CoinsCounter::BarShiftAnimation() {
    RectTransform* pivot = _pivot.Get();
    if (!pivot) return;
    // Here the duration covers the way out and back together: 0.4 s gives 0.2 each way. The pivot
    // returns to (0, 0), which must be its resting position.
    float half = _shiftDuration * 0.5f;
    Ref<CoinsCounter> self(this);
    Ref<RectTransform> pivotRef(pivot);
    _shiftTween = UiTween::AnchorPos(*pivot, _anchorShift, half).SetEase(_shiftEase).OnComplete([self, pivotRef, half] {
        if (!self || !pivotRef) return;
        self->_shiftTween = UiTween::AnchorPos(*pivotRef, {0, 0}, half).SetEase(self->_shiftEase);
    });
}

// Refits the bar to the label's text, whose width changes with the digits.
void CoinsCounter::UpdateSizeFilter() {
    if (ContentSizeFitter* fitter = _sizeFilter.Get()) {
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
    }
}

}  // namespace Trevane
