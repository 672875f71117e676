#include "engine/nav/Crowd.h"

#include "NavLevel.h"
#include "engine/nav/NavMesh.h"
#include "tests/support/Misuse.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Test::NavLevel;

class CrowdTest : public ::testing::Test {
protected:
    NavMesh mesh;
    // Declared after the mesh it is built on, so it is destroyed before it.
    std::unique_ptr<Crowd> crowd;
    Crowd::AgentParams params;
    const glm::vec3 farEnd{NavLevel::BridgeEnd(0), NavLevel::IslandTop(1), 0};

    void SetUp() override {
        // A failed build ends SetUp here and googletest skips the test body, so no test goes on
        // with a null crowd.
        ASSERT_TRUE(mesh.Build(NavLevel::Build(2)));
        crowd = std::make_unique<Crowd>(mesh);
        params.speed = 3.5f;
        params.acceleration = 8;
    }
    void Run(float seconds, float dt = 1.0f / 60) {
        // The cast cuts the step count down to a whole number. Run(1.0f / 60) divides two equal
        // floats and gives exactly one step.
        for (int i = 0; i < int(seconds / dt); ++i) crowd->Update(dt);
    }
};

TEST_F(CrowdTest, AgentWalksAcrossTheBridgeToItsFarEnd) {
    AgentHandle bot = crowd->Add({-5, 0, 4}, params);
    ASSERT_TRUE(crowd->SetDestination(bot, farEnd));
    EXPECT_TRUE(crowd->HasPath(bot));
    float start = crowd->RemainingDistance(bot);
    EXPECT_GT(start, glm::distance(glm::vec3(-5, 0, 4), farEnd) - 0.5f);
    Run(1);
    // At an acceleration of 8 the agent needs about 0.44 s to reach 3.5, so the first second
    // covers roughly 2.7 units.
    EXPECT_LT(crowd->RemainingDistance(bot), start - 2);
    Run(14);
    EXPECT_LT(glm::distance(crowd->Position(bot), farEnd), 0.5f);
    EXPECT_LT(crowd->RemainingDistance(bot), 0.5f);
    EXPECT_LT(glm::length(crowd->Velocity(bot)), 0.1f);
    // Rotates local +z, the forward axis, into the world; an x close to 1 means the agent faces
    // along +x.
    glm::vec3 facing = crowd->Rotation(bot) * glm::vec3(0, 0, 1);
    EXPECT_GT(facing.x, 0.9f) << "turned to face along the bridge";
}

TEST_F(CrowdTest, StoppingDistanceEndsTheWalkEarly) {
    params.stoppingDistance = 3;
    AgentHandle bot = crowd->Add({0, 0, 0}, params);
    ASSERT_TRUE(crowd->SetDestination(bot, {8, 0, 0}));
    Run(6);
    float left = glm::distance(crowd->Position(bot), glm::vec3(8, 0, 0));
    EXPECT_GT(left, 2);
    EXPECT_LT(left, 3.1f);
}

TEST_F(CrowdTest, DisabledAgentStaysPutAndTakesNoDestination) {
    AgentHandle bot = crowd->Add({0, 0, 0}, params);
    ASSERT_TRUE(crowd->SetDestination(bot, {8, 0, 0}));
    Run(0.5f);
    crowd->SetEnabled(bot, false);
    glm::vec3 held = crowd->Position(bot);
    EXPECT_FALSE(crowd->HasPath(bot));
    EXPECT_FALSE(crowd->SetDestination(bot, {-8, 0, 0}));
    Run(2);
    EXPECT_EQ(crowd->Position(bot), held);
    EXPECT_EQ(crowd->Velocity(bot), glm::vec3(0));

    crowd->SetEnabled(bot, true);
    Run(1);
    // Disabling dropped the goal, so enabling the agent must not resume its walk towards x = 8.
    EXPECT_NEAR(glm::distance(crowd->Position(bot), held), 0, 0.01f) << "re-enabled without a destination";
    ASSERT_TRUE(crowd->SetDestination(bot, {-8, 0, 0}));
    Run(6);
    EXPECT_LT(glm::distance(crowd->Position(bot), glm::vec3(-8, 0, 0)), 0.5f);
}

TEST_F(CrowdTest, SettingVelocityToZeroStopsAtOnce) {
    AgentHandle bot = crowd->Add({0, 0, 0}, params);
    ASSERT_TRUE(crowd->SetDestination(bot, {9, 0, 0}));
    Run(1);
    ASSERT_GT(glm::length(crowd->Velocity(bot)), 3);
    crowd->SetVelocity(bot, glm::vec3(0));
    EXPECT_EQ(crowd->Velocity(bot), glm::vec3(0));
    glm::vec3 at = crowd->Position(bot);
    const float dt = 1.0f / 60;
    crowd->Update(dt);
    // From rest, one step adds at most 8 / 60, or about 0.13, to the speed. Over 1/60 s that moves
    // the agent about 0.002 units.
    EXPECT_LE(glm::distance(crowd->Position(bot), at), params.acceleration * dt * dt + 1e-4f);
    EXPECT_TRUE(crowd->HasPath(bot)) << "the path survives; the agent accelerates again";
    Run(4);
    EXPECT_LT(glm::distance(crowd->Position(bot), glm::vec3(9, 0, 0)), 0.5f);
}

TEST_F(CrowdTest, AgentsKeepTheirGoalsAcrossAMeshRebuild) {
    AgentHandle bot = crowd->Add({-5, 0, 0}, params);
    ASSERT_TRUE(crowd->SetDestination(bot, farEnd));
    Run(1);
    glm::vec3 before = crowd->Position(bot);
    ASSERT_TRUE(mesh.Build(NavLevel::Build(3)));
    // A single step at full speed covers about 0.06 units, so a limit of 0.2 catches an agent that
    // jumps when the mesh changes.
    Run(1.0f / 60);
    EXPECT_NEAR(glm::distance(crowd->Position(bot), before), 0, 0.2f);
    Run(14);
    EXPECT_LT(glm::distance(crowd->Position(bot), farEnd), 0.5f);
}

TEST_F(CrowdTest, StaleOrForeignAgentHandleDoesNothing) {
    AgentHandle old = crowd->Add({0, 0, 0}, params);
    crowd->Remove(old);
    AgentHandle reused = crowd->Add({3, 0, 3}, params);
    ASSERT_EQ(reused.index, old.index);
    EXPECT_FALSE(crowd->IsValid(old));
    VORN_EXPECT_MISUSE(EXPECT_FALSE(crowd->Warp(old, {-3, 0, -3})), "Crowd::Warp: stale agent handle");
    Crowd other(mesh);
    AgentHandle elsewhere = other.Add({0, 0, 0}, params);
    ASSERT_EQ(elsewhere.index, reused.index);
    VORN_EXPECT_MISUSE(EXPECT_FALSE(crowd->Warp(elsewhere, {-3, 0, -3})),
                       "Crowd::Warp: agent handle from another Crowd");
    EXPECT_NEAR(crowd->Position(reused).x, 3, 1e-3f);
    EXPECT_TRUE(crowd->Warp(reused, {-3, 0.5f, -3}));
    EXPECT_NEAR(crowd->Position(reused).x, -3, 1e-3f);
    EXPECT_NEAR(crowd->Position(reused).y, 0, 0.15f);  // the mesh sits within a cell height
}

}  // namespace
}  // namespace Engine
