#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/UiAction.h"

#include <functional>
#include <vector>

namespace Trevane {

// Shrinks on a click and grows back; ignores clicks while its own animation plays. With a
// hover scale set it also grows a little while the mouse is over it.
class ScalableButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Event<> OnDown;
    Engine::Event<> OnUp;
    std::vector<Engine::UiAction> onDownActions;
    std::vector<Engine::UiAction> onUpActions;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override {
        _scaleTween.Kill();
        _hoverTween.Kill();
    }
    void OnPointerClick(const Engine::PointerEventData& event) override;

    bool Interactable() const { return _interactable; }
    // Also sets the interactable flag of a Button on the same object.
    void SetInteractable(bool value);
    void Scale(bool autoDisable, std::function<void()> onDown = {}, std::function<void()> onUp = {});

private:
    float _scaleDownPercent = 0.1f;
    float _scaleDuration = 0.15f;
    bool _autoDisable = false;
    bool _interactable = true;
    bool _ignoreTimeScale = false;
    float _hoverScalePercent = 0;
    float _hoverDuration = 0.1f;
    Engine::Tween _scaleTween;
    Engine::Tween _hoverTween;
    Engine::Vec3 _restScale{1, 1, 1};
    bool _hovered = false;
};

}  // namespace Trevane
