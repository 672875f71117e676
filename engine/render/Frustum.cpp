/*
 * Takes the clip planes out of a view-projection matrix and tests spheres against them.
 */
#include "engine/render/Frustum.h"

namespace Engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // Clip space keeps -w <= x <= w; the left half, x + w >= 0, is row 3 plus row 0.
        _planes[2 * axis] = rows[3] + rows[axis];
        _planes[2 * axis + 1] = rows[3] - rows[axis];
    }
    // Unit normals turn the dot product into a distance comparable with radius.
    for (glm::vec4& plane : _planes) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Intersects(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

}  // namespace Engine
