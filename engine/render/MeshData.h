#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

using MeshId = std::uint32_t;

// Meshes every renderer knows; CreateMesh hands out ids from BuiltinMesh::Count upwards.
namespace BuiltinMesh {
inline constexpr MeshId Cube = 0;       // unit, centred, UVs 0..1 on every face
inline constexpr MeshId Capsule = 1;    // height 2, radius 0.5, along y
inline constexpr MeshId Cylinder = 2;   // height 2, radius 0.5, along y
inline constexpr MeshId Plane = 3;      // 10x10 in xz, facing +y
inline constexpr MeshId StairStep = 4;  // unit box with a lip along its front (+z) edge
inline constexpr MeshId Sphere = 5;     // radius 0.5
inline constexpr MeshId Count = 6;
}  // namespace BuiltinMesh

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Triangles are counter-clockwise seen from outside: cross(b - a, c - a) points outwards.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace Engine
