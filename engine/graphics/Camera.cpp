#include "engine/graphics/Camera.h"

#include "engine/core/Archive.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

void Camera::Serialize(Archive& a) {
    a("fieldOfView", fieldOfView)("minHorizontalFieldOfView", minHorizontalFieldOfView)("nearClip", nearClip)(
        "farClip", farClip)("orthographic", orthographic);
    a("orthographicSize", orthographicSize)("skyTop", skyTop)("skyHorizon", skyHorizon)("fogColor", fogColor);
    a("fogStart", fogStart)("fogEnd", fogEnd);
}

Camera* Camera::Main() {
    World* w = World::CurrentOrNull();
    return w ? w->FindFirst<Camera>() : nullptr;
}

float Camera::VerticalFieldOfView() const {
    if (minHorizontalFieldOfView <= 0) return fieldOfView;
    // Angles convert through the tangents of their halves: a minimum of 60 on a 720x1280 screen
    // gives tan 30 = 0.577, over the aspect 0.5625 that is 1.026, so about 91.5 degrees.
    float needed = 2 * glm::degrees(std::atan(std::tan(glm::radians(minHorizontalFieldOfView) / 2) / Screen::Aspect()));
    // The cap keeps the angle short of 180, where the tangent of its half has no bound.
    return std::min(std::max(fieldOfView, needed), 170.0f);
}

// The renderer's own view and projection, so a point maps to the pixel it is drawn at.
CameraView Camera::View() const {
    const Transform& t = transform();
    glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    return orthographic
               ? CameraView::Orthographic(t.position(), t.rotation(), orthographicSize, nearClip, farClip, screen)
               : CameraView::Perspective(t.position(), t.rotation(), VerticalFieldOfView(), nearClip, farClip, screen);
}

Mat4 Camera::ViewMatrix() const { return View().view; }

Mat4 Camera::ProjectionMatrix() const { return View().projection; }

Vec3 Camera::WorldToViewport(Vec3 world) const {
    Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1);
    float depth = glm::dot(world - transform().position(), transform().forward());
    // In perspective w nears 0 level with the camera, where the divide would blow up; such a point
    // reports the viewport centre.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, depth};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    Vec3 v = WorldToViewport(world);
    return {v.x * static_cast<float>(Screen::width), (1 - v.y) * static_cast<float>(Screen::height), v.z};
}

void Camera::ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
    // Reverses WorldToScreen, y flip included: x 180 of 720 becomes -0.5.
    Vec2 ndc{screen.x / static_cast<float>(Screen::width) * 2 - 1,
             1 - screen.y / static_cast<float>(Screen::height) * 2};
    // Undoes the projection at two depths of the same pixel, which serves perspective and
    // orthographic alike; in the latter the origin shifts with the pixel.
    Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 n = inv * Vec4(ndc, -1, 1), f = inv * Vec4(ndc, 1, 1);
    Vec3 nearPoint = Vec3(n) / n.w, farPoint = Vec3(f) / f.w;
    origin = nearPoint;
    direction = glm::normalize(farPoint - nearPoint);
}

}  // namespace Engine
