#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Vorn {

// Keeps its UI element on the screen point above a world object: both anchors go to that
// point (as fractions of the parent rectangle), so the element's anchored position stays a
// fixed pixel offset from it. Pinned, it never leaves the screen edges.
class AboveTargetDisplay : public Engine::Component {
public:
    bool AnimationEnabled = true;
    bool DoNotGoBeyondTheScreen = false;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnBeforeFirstFrame() override { UpdatePosition(); }
    void OnFrame() override { UpdatePosition(); }
    void OnDestroy() override { _scaleTweener.Kill(); }

    void Initialize(Engine::GameObject& target, bool destroyWithTarget);
    // Pop in (activates) and pop out (deactivates once shrunk); both warn before Initialize.
    void Show();
    void Hide();
    void UpdatePosition();

    // The element sits at a screen edge (strictly outside 0.05 … 0.95).
    bool TargetBehindTheScreen() const;
    Engine::GameObject* Target() const;
    // Distance of the shown point in front of the camera at the last UpdatePosition, and
    // whether that point was on the screen then.
    float Depth() const { return _depth; }
    bool PointOnScreen() const { return _pointOnScreen; }
    // The target racer's standing body (feet to helmet, arm to arm) at the last
    // UpdatePosition, as fractions of the parent's rectangle; empty for a target that is no
    // racer or one behind the camera.
    const std::optional<Engine::Rect>& Body() const { return _body; }
    void SetOffset(Engine::Vec3 offset) { _offset = offset; }

private:
    Engine::Vec2 ParentFraction(Engine::Vec3 screenPixel) const;
    Engine::Vec3 ShownPoint(const Engine::GameObject& target) const;
    std::optional<Engine::Rect> BodyOf(const Engine::GameObject& target, const Engine::Camera& camera) const;
    bool WarnIfNotInitialized() const;

    float _animDuration = 0.3f;
    Engine::Vec3 _offset{0, 0, 0};
    Engine::Vec2 _viewOffset{0, 0};
    Engine::Ref<Engine::GameObject> _target;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::RectTransform> _rect;
    Engine::Tween _scaleTweener;
    bool _initialized = false;
    bool _destroyWithTarget = false;
    float _depth = 0;
    bool _pointOnScreen = false;
    std::optional<Engine::Rect> _body;
};

}  // namespace Vorn
