/*
 * Projects a world point through the main camera to screen pixels, then chooses z by the render
 * mode of the canvas above the rect.
 */
#include "framework/util/CanvasExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Zarvik {

Engine::Vec3 CanvasExtensions::GetRectPositionFromWorldPosition(Engine::Vec3 worldPosition,
                                                                const Engine::RectTransform& rect) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        Engine::Log::Warning("GetRectPositionFromWorldPosition: no camera to see {} through", rect.gameObject().name());
        return {0, 0, 0};
    }
    Engine::Vec3 viewport = camera->WorldToViewport(worldPosition);
    // Viewport coordinates are fractions of the screen: x 0.5 on a width of 1920 gives pixel 960.
    // Points off the screen are not clamped.
    Engine::Vec2 screen{viewport.x * static_cast<float>(Engine::Screen::width),
                        viewport.y * static_cast<float>(Engine::Screen::height)};
    // With no canvas found the pointer is null, and the depth is kept as for an overlay.
    Engine::Canvas* canvas = rect.gameObject().GetComponentInParent<Engine::Canvas>();
    if (canvas && canvas->renderMode == Engine::CanvasRenderMode::Camera) return {screen.x, screen.y, 0};
    return {screen.x, screen.y, viewport.z};
}

}  // namespace Zarvik
