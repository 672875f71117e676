#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The world looks through a camera along its local +z with +x right and +y up, as
// Transform's forward() says. Viewport coordinates run 0..1 from the bottom-left corner;
// screen coordinates are pixels from the bottom-left corner; z is the depth along forward.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec2 screenSize{1.0f};
    bool orthographic = false;

    static CameraView Perspective(glm::vec3 position, glm::quat rotation, float fovYDegrees, float nearClip,
                                  float farClip, glm::vec2 screenSize);
    // halfHeight: half the world height the view spans.
    static CameraView Orthographic(glm::vec3 position, glm::quat rotation, float halfHeight, float nearClip,
                                   float farClip, glm::vec2 screenSize);
    // The view matrix for a camera at position with rotation (forward = rotation * +z).
    static glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation);
    // The rotation whose forward points from position to target (up kept as near as it can).
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

    glm::vec3 Forward() const;
    glm::vec3 WorldToViewport(glm::vec3 world) const;
    glm::vec3 WorldToScreen(glm::vec3 world) const;
    glm::vec3 ViewportToScreen(glm::vec3 viewport) const;
    // The world point at screen (x, y) and depth z in front of the camera.
    glm::vec3 ScreenToWorld(glm::vec3 screen) const;
    Ray ScreenToWorldRay(glm::vec2 screen) const;
};

}  // namespace Engine
