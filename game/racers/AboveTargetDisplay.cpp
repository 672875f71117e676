#include "game/racers/AboveTargetDisplay.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/movement/Animator.h"
#include "game/racers/Character.h"

#include <algorithm>

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kPinMin = 0.04f, kPinMax = 0.96f;
constexpr float kEdgeMin = 0.05f, kEdgeMax = 0.95f;
// A fallen racer lies along its body: the tag sits over the middle of the body, this high.
constexpr float kBodyMiddle = 0.9f, kAboveLyingBody = 0.9f;
// A standing racer, feet to helmet, and its half width from arm to arm, in metres.
constexpr float kBodyHeight = 1.75f, kBodyHalfWidth = 0.45f;
}  // namespace

void AboveTargetDisplay::Serialize(Archive& a) {
    a("animationEnabled", AnimationEnabled)("doNotGoBeyondTheScreen", DoNotGoBeyondTheScreen)(
        "animDuration", _animDuration)("offset", _offset)("viewOffset", _viewOffset);
}

void AboveTargetDisplay::OnCreate() {
    _camera = Camera::Main();
    _rect = GetComponent<RectTransform>();
}

void AboveTargetDisplay::Initialize(GameObject& target, bool destroyWithTarget) {
    _target = &target;
    _destroyWithTarget = destroyWithTarget;
    _initialized = true;
}

GameObject* AboveTargetDisplay::Target() const { return _target.Get(); }

bool AboveTargetDisplay::TargetBehindTheScreen() const {
    RectTransform* rect = _rect.Get();
    if (!rect) return false;
    Vec2 a = rect->anchorMin;
    return a.x > kEdgeMax || a.x < kEdgeMin || a.y > kEdgeMax || a.y < kEdgeMin;
}

// Screen pixels (y down) to fractions of the parent's rectangle; before the parent's first
// layout that rectangle is unknown, and the parent is taken to cover the screen.
Vec2 AboveTargetDisplay::ParentFraction(Vec3 screenPixel) const {
    Vec2 ui = UiSystem::ToUiPoint({screenPixel.x, screenPixel.y});
    GameObject* parent = gameObject().parent();
    RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRect && parentRect->rect().size().x > 0 && parentRect->rect().size().y > 0) {
        const Rect& r = parentRect->rect();
        return (parentRect->ScreenToLocal(ui) - r.min) / r.size();
    }
    return ui / Vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
}

Vec3 AboveTargetDisplay::ShownPoint(const GameObject& target) const {
    const Character* racer = target.GetComponent<Character>();
    const Animator* animator = racer && racer->IsFallen() ? target.GetComponentInChildren<Animator>() : nullptr;
    const GameObject* body = animator ? animator->body.Get() : nullptr;
    if (!body) return target.transform().position() + _offset;
    return body->transform().TransformPoint({0, kBodyMiddle, 0}) + Vec3(0, kAboveLyingBody, 0);
}

std::optional<Rect> AboveTargetDisplay::BodyOf(const GameObject& target, const Camera& camera) const {
    if (!target.GetComponent<Character>()) return std::nullopt;
    const Vec3 feet = target.transform().position();
    const Vec3 a = camera.WorldToScreen(feet), b = camera.WorldToScreen(feet + Vec3(0, kBodyHeight, 0));
    if (a.z <= 0 || b.z <= 0) return std::nullopt;
    const float halfWidth = std::abs(b.y - a.y) * kBodyHalfWidth / kBodyHeight, middle = (a.x + b.x) * 0.5f;
    const Vec2 one = ParentFraction({middle - halfWidth, a.y, a.z}),
               other = ParentFraction({middle + halfWidth, b.y, b.z});
    return Rect{glm::min(one, other), glm::max(one, other)};
}

void AboveTargetDisplay::UpdatePosition() {
    if (!_initialized) return;
    GameObject* target = _target.Get();
    if (!target) {
        if (_destroyWithTarget) world().Destroy(&gameObject());
        return;
    }
    if (!_camera) _camera = Camera::Main();
    Camera* camera = _camera.Get();
    RectTransform* rect = _rect.Get();
    if (!camera || !rect) return;
    Vec3 screen = camera->WorldToScreen(ShownPoint(*target));
    Vec2 p = ParentFraction(screen);
    _depth = screen.z;
    _pointOnScreen = screen.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
    _body = BodyOf(*target, *camera);
    if (DoNotGoBeyondTheScreen) {
        // Behind the camera the projection comes out point-mirrored through the centre;
        // mirroring back puts the element on the side the target really is.
        if (screen.z < 0) p = Vec2(1, 1) - p;
        p.x = std::clamp(p.x + _viewOffset.x, kPinMin, kPinMax);
        p.y = std::clamp(p.y + _viewOffset.y, kPinMin, kPinMax);
    }
    rect->anchorMin = rect->anchorMax = p;
}

bool AboveTargetDisplay::WarnIfNotInitialized() const {
    if (_initialized) return false;
    Log::Warning("{} is not initialized", gameObject().name());
    return true;
}

void AboveTargetDisplay::Show() {
    if (WarnIfNotInitialized()) return;
    gameObject().SetActive(true);
    if (!AnimationEnabled) return;
    _scaleTweener.Kill();
    _scaleTweener = TransformTween::LocalScale(transform(), Vec3(0), Vec3(1), _animDuration).SetEase("OutBack");
}

void AboveTargetDisplay::Hide() {
    if (WarnIfNotInitialized()) return;
    if (!AnimationEnabled) {
        gameObject().SetActive(false);
        return;
    }
    _scaleTweener.Kill();
    Ref<GameObject> self(&gameObject());
    _scaleTweener =
        TransformTween::LocalScale(transform(), Vec3(1), Vec3(0), _animDuration).SetEase("InBack").OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

}  // namespace Vorn
