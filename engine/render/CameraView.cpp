/*
 * Builds camera matrices and converts points between world, viewport and screen coordinates. The
 * two factories fill in a view and a projection; WorldToScreen applies them and ScreenToWorld
 * undoes them, with ScreenToWorldRay built from two such points. Eye space follows GL and looks
 * along -z, so depth is the negated eye z in both directions.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Our world looks along +z; GL's view space looks along -z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

// A screen without height counts as square, which avoids dividing by zero.
float Aspect(glm::vec2 screenSize) { return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f; }

}  // namespace

glm::mat4 CameraView::ViewMatrix(glm::vec3 position, glm::quat rotation) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The flip comes after the inverse: a point 5 units ahead has z = 5 in the camera's own axes
    // and -5 in eye space.
    return kFlipZ * glm::inverse(world);
}

// Builds an orthonormal basis from forward, which must not have zero length. When up is parallel
// to forward the cross product vanishes, so world z stands in for up, and if forward lies along z
// too, right becomes +x.
glm::quat CameraView::LookRotation(glm::vec3 forward, glm::vec3 up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-8f) right = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(right, right) < 1e-8f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    glm::vec3 realUp = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, realUp, f));
}

CameraView CameraView::Perspective(glm::vec3 position, glm::quat rotation, float fovYDegrees, float nearClip,
                                   float farClip, glm::vec2 screenSize) {
    CameraView camera;
    camera.position = position;
    camera.screenSize = screenSize;
    camera.view = ViewMatrix(position, rotation);
    camera.projection = glm::perspective(glm::radians(fovYDegrees), Aspect(screenSize), nearClip, farClip);
    return camera;
}

CameraView CameraView::Orthographic(glm::vec3 position, glm::quat rotation, float halfHeight, float nearClip,
                                    float farClip, glm::vec2 screenSize) {
    CameraView camera;
    camera.position = position;
    camera.screenSize = screenSize;
    camera.orthographic = true;
    camera.view = ViewMatrix(position, rotation);
    // A halfHeight of 5 on a 1600x800 screen spans 10 units to either side.
    float halfWidth = halfHeight * Aspect(screenSize);
    camera.projection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
    return camera;
}

// With w = 0 the direction ignores the camera's translation.
glm::vec3 CameraView::Forward() const { return glm::normalize(glm::vec3(glm::inverse(view) * glm::vec4(0, 0, -1, 0))); }

glm::vec3 CameraView::WorldToViewport(glm::vec3 world) const {
    glm::vec4 eye = view * glm::vec4(world, 1.0f);
    glm::vec4 clip = projection * eye;
    // Keeps points level with the camera from dividing by zero. Points behind a perspective camera
    // keep their negative w, so x and y come out mirrored; the negative depth tells them apart.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

glm::vec3 CameraView::ViewportToScreen(glm::vec3 viewport) const {
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z};
}

glm::vec3 CameraView::WorldToScreen(glm::vec3 world) const { return ViewportToScreen(WorldToViewport(world)); }

glm::vec3 CameraView::ScreenToWorld(glm::vec3 screen) const {
    // On an 800x600 screen, pixel (600, 300) becomes (0.5, 0).
    glm::vec2 ndc = glm::vec2(screen) / glm::max(screenSize, glm::vec2(1e-6f)) * 2.0f - 1.0f;
    glm::mat4 inverseProjection = glm::inverse(projection);
    // Any point on the pixel's line of sight, in eye space, then moved to depth z.
    glm::vec4 onLine = inverseProjection * glm::vec4(ndc, 0.0f, 1.0f);
    glm::vec3 eye = glm::vec3(onLine) / onLine.w;
    // Orthographic sight lines are parallel, so only z changes. Perspective lines meet at the eye,
    // so the whole point is scaled: from eye z -0.2 to depth 10 is a factor of 50.
    if (orthographic) {
        eye.z = -screen.z;
    } else {
        eye *= screen.z / -eye.z;
    }
    return glm::vec3(glm::inverse(view) * glm::vec4(eye, 1.0f));
}

// At depth 0 a perspective ray starts at the camera position itself, an orthographic one on the
// camera's plane, not at the near clip.
Ray CameraView::ScreenToWorldRay(glm::vec2 screen) const {
    glm::vec3 nearPoint = ScreenToWorld({screen, 0.0f});
    glm::vec3 farPoint = ScreenToWorld({screen, 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace Engine
