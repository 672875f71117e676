#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class CanvasGroup;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Trevane {

// A drop-down whose vertical layout unfolds (scale y 1) and folds (scale y 0). The state
// flips at each call, so a second call mid-animation reverses it; the last tween started
// decides the final scale.
class SettingsPanel : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnEnable() override { SetupPanel(); }
    void OnDestroy() override { _scaleTween.Kill(); }

    void OpenClosePanel();
    void Show();
    void Hide();
    // Folded, at once.
    void SetupPanel();
    bool IsOpen() const { return _isOpen; }

private:
    void Animate(float scaleY);

    Engine::Ref<Engine::VerticalLayoutGroup> _verticalLayout;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    float _openDuration = 0.25f;
    std::string _ease = "InQuad";
    Engine::Tween _scaleTween;
    bool _isOpen = false;
};

}  // namespace Trevane
