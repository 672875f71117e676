#pragma once

#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Zarvik {

class CanvasExtensions {
public:
    // Where to put `rect` so it sits over a point of the 3D world, seen by the main camera, in
    // UI screen pixels (origin bottom-left, y up; the parent's ScreenToLocal takes it into the
    // parent's space). Under an overlay canvas, or none, z is the depth in front of the
    // camera; a camera canvas lays out on the screen plane too, so there z is 0, on its plane.
    // Zero, with a warning, when there is no camera.
    static Engine::Vec3 GetRectPositionFromWorldPosition(Engine::Vec3 worldPosition, const Engine::RectTransform& rect);
};

}  // namespace Zarvik
