#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {
class CanvasGroup;
class Component;
class Graphic;
class Image;
class RectTransform;
}  // namespace Engine

namespace Trevane {

// Tweens of UI properties on the world's tween system, each bound to the component it
// animates (it dies with it). Start values are read when the tween starts.
struct UiTween {
    static Engine::Tween Fade(Engine::CanvasGroup& group, float to, float duration);
    static Engine::Tween Fade(Engine::Graphic& graphic, float to, float duration);
    static Engine::Tween AnchorPos(Engine::RectTransform& rect, Engine::Vec2 to, float duration);
    static Engine::Tween AnchorPosX(Engine::RectTransform& rect, float to, float duration);
    static Engine::Tween Fill(Engine::Image& image, float to, float duration);
    // The object's local scale along one axis (0 x, 1 y, 2 z).
    static Engine::Tween ScaleAxis(Engine::Component& owner, int axis, float to, float duration);
    // A number from `from` to `to`, handed to `onStep` on every step; bound to `owner`.
    static Engine::Tween Float(Engine::Component& owner, float from, float to, float duration,
                               std::function<void(float)> onStep);
};

}  // namespace Trevane
