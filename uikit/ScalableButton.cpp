#include "uikit/ScalableButton.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Button.h"

using namespace Engine;

namespace Trevane {

void ScalableButton::Serialize(Archive& a) {
    a("scaleDownPercent", _scaleDownPercent)("scaleDuration", _scaleDuration)("autoDisable", _autoDisable)(
        "interactable", _interactable)("ignoreTimeScale", _ignoreTimeScale)("onDown", onDownActions)(
        "onUp", onUpActions);
}

// The flag set in the data file reaches the Button as an editor edit would.
void ScalableButton::OnCreate() { SetInteractable(_interactable); }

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
