#include "uikit/ScalableButton.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace Trevane {

void ScalableButton::Serialize(Archive& a) {
    a("scaleDownPercent", _scaleDownPercent)("scaleDuration", _scaleDuration)("autoDisable", _autoDisable)(
        "interactable", _interactable)("ignoreTimeScale", _ignoreTimeScale)("hoverScalePercent", _hoverScalePercent)(
        "hoverDuration", _hoverDuration)("onDown", onDownActions)("onUp", onUpActions);
}

// The flag set in the data file reaches the Button as an editor edit would.
void ScalableButton::OnCreate() {
    SetInteractable(_interactable);
    _restScale = transform().localScale();
}

// Hover follows the topmost element under the mouse, so a button under an open page does not
// answer; it waits while a press plays, which returns to the scale it started from.
void ScalableButton::OnFrame() {
    if (_hoverScalePercent <= 0 || _scaleTween.IsPlaying()) return;
    UiSystem& ui = world().GetSystem<UiSystem>();
    GameObject* hit = ui.Raycast(UiSystem::ToUiPoint(Input::Of(world()).PointerPosition()));
    bool hovered = _interactable && hit && (hit == &gameObject() || hit->transform().IsChildOf(transform()));
    if (hovered == _hovered) return;
    _hovered = hovered;
    _hoverTween.Kill();
    _hoverTween =
        TransformTween::LocalScale(transform(), _restScale * (hovered ? 1 + _hoverScalePercent : 1.0f), _hoverDuration)
            .SetUpdate(_ignoreTimeScale);
}

// A page that hides mid-hover shows the button at rest when it comes back.
void ScalableButton::OnDisable() {
    if (_hoverScalePercent <= 0) return;
    _hoverTween.Kill();
    _hovered = false;
    if (!_scaleTween.IsPlaying()) transform().SetLocalScale(_restScale);
}

void ScalableButton::SetInteractable(bool value) {
    _interactable = value;
    if (auto* button = GetComponent<Button>()) button->interactable = value;
}

void ScalableButton::OnPointerClick(const PointerEventData&) {
    if (_interactable) Scale(_autoDisable);
}

void ScalableButton::Scale(bool autoDisable, std::function<void()> onDown, std::function<void()> onUp) {
    if (_scaleTween.IsPlaying() || !_interactable) return;
    _scaleTween.Kill();
    _hoverTween.Kill();
    Vec3 start = transform().localScale();
    _scaleTween = TransformTween::LocalScale(transform(), start * (1 - _scaleDownPercent), _scaleDuration)
                      .SetUpdate(_ignoreTimeScale)
                      .OnComplete([this, start, autoDisable, onDown = std::move(onDown), onUp = std::move(onUp)] {
                          if (onDown) onDown();
                          InvokeAll(onDownActions);
                          OnDown.Invoke();
                          _scaleTween = TransformTween::LocalScale(transform(), start, _scaleDuration)
                                            .SetUpdate(_ignoreTimeScale)
                                            .OnComplete([this, autoDisable, onUp] {
                                                InvokeAll(onUpActions);
                                                OnUp.Invoke();
                                                if (onUp) onUp();
                                                if (autoDisable) gameObject().SetActive(false);
                                            });
                      });
}

}  // namespace Trevane
