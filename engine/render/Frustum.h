#pragma once

#include <glm/glm.hpp>

#include <array>

namespace Engine {

// The six clip planes of a view-projection matrix (perspective or orthographic), for
// culling on the CPU what clipping would throw away after the GPU has transformed it.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane; a sphere across a corner
    // outside may still count as inside.
    bool Intersects(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes;  // xyz inward unit normal, w offset
};

}  // namespace Engine
