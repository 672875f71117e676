/*
 * Checks the geometry of the built-in meshes and of the cube and sphere builders. One
 * parameterised test runs over a table of mesh ids with their expected bounds, and looks at
 * indices, extents, normals, texture coordinates and winding. Separate tests cover what the table
 * cannot express: the cube's UV layout, the sphere's radius and the result for an unknown id.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Bounds {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

struct MeshCase {
    MeshId id;
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
};

// The test framework finds this by argument lookup, so it must stay in MeshCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.name; }

class BuiltinMeshTest : public testing::TestWithParam<MeshCase> {};

TEST_P(BuiltinMeshTest, IsClosedOverItsBoundsWithOutwardTriangles) {
    const MeshCase& c = GetParam();
    const MeshData mesh = MeshBuilder::Builtin(c.id);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Asserted, not merely expected, because the winding loop below uses these indices to read
    // vertices and a bad one would run past the end.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());

    const Bounds bounds = BoundsOf(mesh);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], c.min[axis], 1e-4f) << c.name << " axis " << axis;
        EXPECT_NEAR(bounds.max[axis], c.max[axis], 1e-4f) << c.name << " axis " << axis;
    }
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // Culling keeps faces wound counter-clockwise about their normals.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
        // With a at the origin, b at +x and d at +y the cross product is +z, which agrees with
        // normals along +z; swapping b and d turns it to -z and fails. A triangle with no area
        // gives zero and fails too.
        const glm::vec3 faceNormal = glm::cross(b.position - a.position, d.position - a.position);
        // Summing the three normals gives a fair outward direction on curved meshes, where each
        // corner has its own.
        ASSERT_GT(glm::dot(faceNormal, a.normal + b.normal + d.normal), 0.0f) << c.name << " triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builtins, BuiltinMeshTest,
    testing::Values(MeshCase{BuiltinMesh::Cube, "cube", glm::vec3(-0.5f), glm::vec3(0.5f)},
                    MeshCase{BuiltinMesh::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                    MeshCase{BuiltinMesh::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                    MeshCase{BuiltinMesh::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                    MeshCase{BuiltinMesh::StairStep, "stair step", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.55f, 0.5f}},
                    MeshCase{BuiltinMesh::Sphere, "sphere", glm::vec3(-0.5f), glm::vec3(0.5f)}),
    [](const testing::TestParamInfo<MeshCase>& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "stair step" becomes
        // "stairstep". Names must also stay unique after this.
        std::erase(name, ' ');
        return name;
    });

TEST(MeshBuilderTest, EveryCubeFaceSpansTheWholeUvSquare) {
    // Face marks are drawn from UVs, so each face needs its own 0..1 square.
    const MeshData cube = MeshBuilder::Cube();
    // Six faces of four corners each: corners are not shared, since each face needs its own
    // normals and UVs. The loop relies on a face's corners being consecutive, so face 2 is
    // vertices 8 to 11.
    ASSERT_EQ(cube.vertices.size(), 24u);
    for (std::size_t face = 0; face < 6; ++face) {
        // Each starts at the opposite end of the range, so only real corners at 0 and 1 can bring
        // both to the expected values.
        glm::vec2 lo(1.0f), hi(0.0f);
        for (std::size_t i = 0; i < 4; ++i) {
            lo = glm::min(lo, cube.vertices[face * 4 + i].uv);
            hi = glm::max(hi, cube.vertices[face * 4 + i].uv);
        }
        EXPECT_EQ(lo, glm::vec2(0.0f)) << "face " << face;
        EXPECT_EQ(hi, glm::vec2(1.0f)) << "face " << face;
    }
}

TEST(MeshBuilderTest, SphereVerticesLieOnTheRadius) {
    for (const MeshVertex& v : MeshBuilder::Sphere(2.0f, 12, 8).vertices) {
        EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
        // Both vectors have unit length, so a dot product of 1 means the normal points straight
        // out from the centre.
        EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
    }
}

// Count is one past the last built-in id, and asking for it must give an empty mesh instead of a
// failure.
TEST(MeshBuilderTest, UnknownIdGivesAnEmptyMesh) {
    EXPECT_EQ(MeshBuilder::Builtin(BuiltinMesh::Count).TriangleCount(), 0u);
}

}  // namespace
}  // namespace Engine
