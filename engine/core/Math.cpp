/*
 * Converts between Euler degrees and quaternions, and blends colours without clamping t.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Quat QuatFromEuler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat y = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat x = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat z = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(y * x * z);
}

Vec3 EulerFromQuat(Quat q) {
    // Inverse of the Y·X·Z composition above.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, yaw and roll turn about the same axis, so yaw takes the whole
        // turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Engine
