#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

// Euler angles in degrees, applied Z, then X, then Y (yaw last), as level files write them.
Quat QuatFromEuler(Vec3 degrees);
Vec3 EulerFromQuat(Quat q);

Color Lerp(const Color& a, const Color& b, float t);

}  // namespace Engine
