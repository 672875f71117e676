#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Trevane {

class AnchorMoveAnimation;

// A fill bar (0…1) with two level-number labels and an end emblem that can be punched.
// Its tweens never survive a disable or enable: both are completed.
class ProgressBar : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The target, at once; the fill catches up.
    float Value() const { return _value; }
    void SetValue(float value) { SetValue(value, 0); }
    // No ease: the tweening default.
    Engine::Tween SetValue(float value, float duration, std::optional<std::string> ease = std::nullopt);
    void Show();
    void Hide();
    void PunchFinishEmblem();
    void SetLevelNumber(int levelNumber);
    void SetActualLevelNumber();

private:
    Engine::Ref<Engine::Image> _fillImage;
    Engine::Ref<Engine::RectTransform> _finishEmblem;
    Engine::Ref<AnchorMoveAnimation> _showHideAnimation;
    Engine::Ref<Engine::Text> _txtLevelInRect;
    Engine::Ref<Engine::Text> _txtLevelAbove;
    bool _updateOnEnable = false;
    Engine::Vec3 _punch{0, 0, 0};
    float _duration = 0;
    int _vibrato = 10;
    std::string _ease = "OutQuad";
    float _value = 0;
    Engine::Tween _setValueTween, _punchTween;
};

}  // namespace Trevane
