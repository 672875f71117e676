/*
 * Builds up one indexed mesh from triangles, quads, boxes and other soups. Each method notes the
 * vertex count before adding, then offsets its new indices by it, so earlier triangles stay as
 * they were.
 */
#include "engine/physics/TriangleSoup.h"

namespace Engine {

void TriangleSoup::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void TriangleSoup::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Split along the a-c diagonal: a, b, c and a, c, d both keep the quad's winding.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void TriangleSoup::AddBox(glm::vec3 center, glm::vec3 h, glm::quat rotation) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Corner 5 (binary 101) sits at +x, -y, +z before the rotation, which turns the box about
        // its center.
        glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(center + rotation * corner);
    }
    // Corner bits: x = 1, y = 2, z = 4; each face wound outward.
    static constexpr std::uint32_t faces[6][4] = {
        {2, 6, 7, 3}, {0, 1, 5, 4},  // +y, -y
        {1, 3, 7, 5}, {0, 4, 6, 2},  // +x, -x
        {4, 5, 7, 6}, {0, 2, 3, 1},  // +z, -z
    };
    for (const auto& f : faces)
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

void TriangleSoup::Append(const TriangleSoup& other, const glm::mat4& transform) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    // w = 1 lets the transform's translation count.
    for (glm::vec3 v : other.vertices) vertices.push_back(glm::vec3(transform * glm::vec4(v, 1)));
    // With 8 vertices already here, the other soup's index 2 becomes 10.
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace Engine
