#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// Indexed triangles in world (or body) space: static mesh colliders and nav mesh input.
struct TriangleSoup {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    std::size_t TriangleCount() const { return indices.size() / 3; }
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // Upward-facing quad; corners in counter-clockwise order seen from above.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    void AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1, 0, 0, 0));
    void Append(const TriangleSoup& other, const glm::mat4& transform = glm::mat4(1));
};

}  // namespace Engine
