/*
 * Builds meshes from two primitives: flat rectangular faces, which make boxes and planes, and
 * profiles turned around the y axis, which make spheres, cylinders and capsules. Compound shapes
 * are built part by part and joined with Append, which renumbers the indices. Both primitives wind
 * triangles counter-clockwise seen from the side the normals point to.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y)
    float v;
};

// normal and up must be perpendicular unit axes, as the dot products with their absolute values
// pick the matching half extent. With normal +z and up +y, right is +x, and the corners run
// counter-clockwise from the lower left. Every face gets its own four vertices, which keeps box
// edges hard.
void AddFace(MeshData& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec3 halfSize) {
    glm::vec3 right = glm::cross(up, normal);
    glm::vec3 c = centre + normal * glm::dot(glm::abs(normal), halfSize);
    glm::vec3 u = right * glm::dot(glm::abs(right), halfSize);
    glm::vec3 v = up * glm::dot(glm::abs(up), halfSize);
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({c - u - v, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({c + u - v, normal, {1.0f, 0.0f}});
    mesh.vertices.push_back({c + u + v, normal, {1.0f, 1.0f}});
    mesh.vertices.push_back({c - u + v, normal, {0.0f, 1.0f}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// Turns a profile around the y axis; triangles are oriented to agree with the normals.
MeshData Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData mesh;
    const int columns = segments + 1;  // the seam is duplicated so u runs 0..1
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j < columns; ++j) {
            float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
            mesh.vertices.push_back({dir * p.radius + glm::vec3(0, p.y, 0),
                                     glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0)),
                                     {static_cast<float>(j) / static_cast<float>(segments), p.v}});
        }
    }
    // Vertices lie ring by ring, one ring per profile point: with 24 segments a ring has 25, so
    // at(1, 0) is 25.
    auto at = [columns](std::size_t k, int j) { return static_cast<std::uint32_t>(k * columns + j); };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            std::uint32_t quad[4] = {at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j)};
            for (auto [i0, i1, i2] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
                std::uint32_t a = quad[i0], b = quad[i1], c = quad[i2];
                const MeshVertex& va = mesh.vertices[a];
                const MeshVertex& vb = mesh.vertices[b];
                const MeshVertex& vc = mesh.vertices[c];
                glm::vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
                // At a pole a whole ring shares one point, so one triangle of each quad has no
                // area. The default sphere has 24 * 16 * 2 = 768 candidates and loses 24 at each
                // pole, leaving 720.
                if (glm::dot(n, n) < 1e-12f) continue;  // collapsed at a pole
                // This lets a profile run in either direction, provided its normals point
                // outwards.
                if (glm::dot(n, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
                mesh.indices.insert(mesh.indices.end(), {a, b, c});
            }
        }
    }
    return mesh;
}

}  // namespace

// target and other must be different objects, since a vector cannot insert its own range. After a
// box of 24 vertices, index 0 of other becomes 24.
void MeshBuilder::Append(MeshData& target, const MeshData& other) {
    auto base = static_cast<std::uint32_t>(target.vertices.size());
    target.vertices.insert(target.vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) target.indices.push_back(base + i);
}

MeshData MeshBuilder::Box(glm::vec3 size, glm::vec3 centre) {
    MeshData mesh;
    glm::vec3 half = size * 0.5f;
    const glm::vec3 up(0, 1, 0);
    AddFace(mesh, centre, {1, 0, 0}, up, half);
    AddFace(mesh, centre, {-1, 0, 0}, up, half);
    AddFace(mesh, centre, {0, 0, 1}, up, half);
    AddFace(mesh, centre, {0, 0, -1}, up, half);
    // The top and bottom need another up vector: the y axis is parallel to their normals, and the
    // cross product would be zero.
    AddFace(mesh, centre, {0, 1, 0}, {0, 0, 1}, half);
    AddFace(mesh, centre, {0, -1, 0}, {0, 0, -1}, half);
    return mesh;
}

MeshData MeshBuilder::Cube() { return Box(glm::vec3(1.0f)); }

MeshData MeshBuilder::Plane(float size) {
    MeshData mesh;
    AddFace(mesh, glm::vec3(0.0f), {0, 1, 0}, {0, 0, 1}, glm::vec3(size * 0.5f, 0.0f, size * 0.5f));
    return mesh;
}

// The profile runs from the top pole, where v is 1, to the bottom pole, where v is 0. segments and
// rings must be at least 1, as both are divisors.
MeshData MeshBuilder::Sphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(theta),
                           radius * std::cos(theta),
                           {std::sin(theta), std::cos(theta)},
                           1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
    return Revolve(profile, segments);
}

// The side and the two caps are revolved separately, so the rim has vertices with both radial and
// vertical normals and shades as a sharp edge.
MeshData MeshBuilder::Cylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    MeshData mesh = Revolve({{radius, h, {1, 0}, 1.0f}, {radius, -h, {1, 0}, 0.0f}}, segments);
    Append(mesh, Revolve({{0.0f, h, {0, 1}, 1.0f}, {radius, h, {0, 1}, 0.0f}}, segments));
    Append(mesh, Revolve({{radius, -h, {0, -1}, 0.0f}, {0.0f, -h, {0, -1}, 1.0f}}, segments));
    return mesh;
}

MeshData MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
    // Half the length of the straight wall: 2 * 0.5 - 0.5 = 0.5 by default. A height below the
    // diameter gives 0, so the result is a sphere of the full radius, taller than asked.
    float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    auto add = [&](float theta, float centreY) {
        float y = centreY + radius * std::cos(theta);
        profile.push_back({radius * std::sin(theta), y, {std::sin(theta), std::cos(theta)}, y / height + 0.5f});
    };
    for (int i = 0; i <= capRings; ++i)
        add(0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings), straight);
    // Starts at the equator again, but lower. The quads between the two equator rings form the
    // wall; when both coincide, Revolve drops them.
    for (int i = 0; i <= capRings; ++i)
        add(0.5f * kPi * (1.0f + static_cast<float>(i) / static_cast<float>(capRings)), -straight);
    return Revolve(profile, segments);
}

MeshData MeshBuilder::StairStep() {
    MeshData mesh = Box(glm::vec3(1.0f));
    // The lip spans y 0.5 to 0.55 and z 0.4 to 0.5, so it rests on the box's top, flush with its
    // front.
    Append(mesh, Box({1.0f, 0.05f, 0.1f}, {0.0f, 0.525f, 0.45f}));
    return mesh;
}

MeshData MeshBuilder::Builtin(MeshId id) {
    switch (id) {
        case BuiltinMesh::Cube: return Cube();
        case BuiltinMesh::Capsule: return Capsule();
        case BuiltinMesh::Cylinder: return Cylinder();
        case BuiltinMesh::Plane: return Plane();
        case BuiltinMesh::StairStep: return StairStep();
        case BuiltinMesh::Sphere: return Sphere();
        // An id that is not built in yields an empty mesh, not an error.
        default: return {};
    }
}

}  // namespace Engine
