#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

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
    void OnDisable() override { KillTweens(); }
    void OnDestroy() override { KillTweens(); }

    void OpenClosePanel();
    void Show();
    void Hide();
    // Folded, at once.
    void SetupPanel();
    bool IsOpen() const { return _isOpen; }

private:
    void Animate(float scaleY);
    void KillTweens();

    Engine::Ref<Engine::VerticalLayoutGroup> _verticalLayout;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    float _openDuration = 0.25f;
    std::string _ease = "InQuad";
    Engine::Tween _scaleTween;
    // A reversal leaves the earlier tween running: it too must not finish on a disabled panel.
    std::vector<Engine::Tween> _running;
    bool _isOpen = false;
};

}  // namespace Trevane
