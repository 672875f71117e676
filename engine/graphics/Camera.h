#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

struct CameraView;

// The view into the world. Screen coordinates are pixels from the top-left corner (y down);
// viewport coordinates run 0…1 from the bottom-left corner.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    // On a narrow (portrait) screen the vertical angle widens until the horizontal one is at
    // least this, so what is beside the view's centre stays in sight; 0 keeps fieldOfView.
    float minHorizontalFieldOfView = 0;
    float nearClip = 0.3f;
    float farClip = 500;
    bool orthographic = false;
    float orthographicSize = 10;  // half the visible height
    Color skyTop{0.45f, 0.70f, 0.98f, 1};
    Color skyHorizon{0.85f, 0.93f, 1.0f, 1};
    Color fogColor{0.80f, 0.90f, 1.0f, 1};
    float fogStart = 60, fogEnd = 200;

    void Serialize(Archive& a) override;

    static Camera* Main();

    // The vertical angle used on the current screen, degrees.
    float VerticalFieldOfView() const;
    CameraView View() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Vec3 WorldToViewport(Vec3 world) const;  // z: distance in front of the camera
    Vec3 WorldToScreen(Vec3 world) const;
    // A ray from the camera through a screen pixel: origin and unit direction.
    void ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const;
};

}  // namespace Engine
