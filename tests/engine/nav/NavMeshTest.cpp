/*
 * Builds nav meshes from NavLevel geometry and checks the answers to point and path queries.
 * Set-up gives every test a mesh of two islands and one bridge; two of the tests build again on
 * the same object, which replaces what it held. A point query that finds nothing gives an empty
 * optional, and a path query without a mesh gives an empty list of corners.
 */
#include "engine/nav/NavMesh.h"

#include "NavLevel.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Test::NavLevel;

class NavMeshTest : public ::testing::Test {
protected:
    NavMesh mesh;
    void SetUp() override { ASSERT_TRUE(mesh.Build(NavLevel::Build(2))); }
};

TEST_F(NavMeshTest, NearestPointSnapsOntoTheWalkableTop) {
    struct Case {
        glm::vec3 query;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 1.5f, 0}, {0, 0, 0}},                                     // above island A
        {{0, -0.8f, 3}, {0, 0, 3}},                                    // inside island A
        {{NavLevel::IslandX(1), 5, 2}, {NavLevel::IslandX(1), 4, 2}},  // island B
        {{9.9f, 0, 5}, {9.5f, 0, 5}},                                  // the rim, eroded by the agent radius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.query.x << " " << c.query.y << " " << c.query.z);
        auto p = mesh.NearestPoint(c.query);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.expected.x, 0.3f);
        EXPECT_NEAR(p->y, c.expected.y, 0.2f);
        EXPECT_NEAR(p->z, c.expected.z, 0.3f);
    }
    // Both queries are too far from a surface to snap: 30 units above island A, and 30 beyond its
    // edge at z 10.
    EXPECT_FALSE(mesh.NearestPoint({0, 30, 0}));
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 40}));
}

TEST_F(NavMeshTest, PathCrossesTheStairBridge) {
    glm::vec3 goal(NavLevel::IslandX(1), NavLevel::IslandTop(1), 0);
    auto path = mesh.FindPath({0, 0, 5}, goal);
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(glm::distance(path.back(), goal), 0, 0.2f);
    for (glm::vec3 corner : path) {
        // The bridge reaches 1.5 to either side of z 0. Taking off the same 0.5 as at the rim of
        // an island leaves 1.0 for the corners.
        bool onBridge = corner.x > NavLevel::BridgeStart(0) && corner.x < NavLevel::BridgeEnd(0);
        if (onBridge) {
            EXPECT_LE(std::abs(corner.z), 1.0f + 0.01f) << "off the bridge at x " << corner.x;
        }
    }
}

TEST_F(NavMeshTest, BridgeTooSteepForTheAgentIsNotWalkable) {
    NavMeshSettings lowClimb;
    // Below the step rise of 0.25, so the mesh no longer joins the islands. The query still
    // returns a path, a partial one that stops near the first step at x 10.
    lowClimb.agentMaxClimb = 0.15f;
    ASSERT_TRUE(mesh.Build(NavLevel::Build(2), lowClimb));
    auto path = mesh.FindPath({0, 0, 0}, {NavLevel::IslandX(1), NavLevel::IslandTop(1), 0});
    ASSERT_FALSE(path.empty());
    EXPECT_LT(path.back().x, NavLevel::BridgeStart(0) + 1) << "the path ends where the climb gets too high";
}

TEST_F(NavMeshTest, RebuildChangesTheVersionAndEmptyInputFails) {
    auto before = mesh.Version();
    ASSERT_TRUE(mesh.Build(NavLevel::Build(4)));
    EXPECT_NE(mesh.Version(), before);
    EXPECT_TRUE(mesh.NearestPoint({NavLevel::IslandX(3), NavLevel::IslandTop(3), 0}));

    // A failed build also drops the mesh of four islands built above, so the queries below find
    // nothing.
    EXPECT_FALSE(mesh.Build(TriangleSoup{}));
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}));
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 0}).empty());
}

}  // namespace
}  // namespace Engine
