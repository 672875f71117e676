/*
 * Sends a NavMeshAgent through a small scene and checks that its object and physics body end up
 * where the agent was told to go. Set-up creates the walkable boxes first, builds the nav mesh
 * from them, and only then adds the bot, so the agent starts with a mesh to walk on. The tests set
 * a destination, run frames on the world that SteppedWorld hands to the fixture, and read back the
 * transform, the body and the agent's velocities.
 */
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Two islands and a stair bridge as walkable box colliders, and a bot with a kinematic body.
class NavComponentsTest : public ::testing::Test, public Test::SceneFixture {
protected:
    World world;
    GameObject* bot = nullptr;
    NavMeshAgent* agent = nullptr;
    // x is 24.4, where the last step meets the second island, whose top lies at y 4.
    const Vec3 farEnd{10 + 16 * 0.9f, 4, 0};

    void SetUp() override {
        Walkable({0, -1, 0}, {20, 2, 20});
        // A step is 0.5 tall and centred 0.25 below its top, so step s tops out at (s + 1) * 0.25:
        // the first at 0.25, the sixteenth at 4, level with the second island.
        for (int s = 0; s < 16; ++s) Walkable({10 + (s + 0.5f) * 0.9f, (s + 1) * 0.25f - 0.25f, 0}, {0.9f, 0.5f, 3});
        Walkable({10 + 16 * 0.9f + 10, 3, 0}, {20, 2, 20});
        ASSERT_TRUE(world.GetSystem<NavSystem>().Rebuild());

        bot = world.CreateObject("bot");
        bot->transform().SetPosition({-5, 0, 3});
        bot->AddComponent<CapsuleCollider>();
        bot->AddComponent<Rigidbody>()->SetKinematic(true);
        agent = bot->AddComponent<NavMeshAgent>();
    }
    void Walkable(Vec3 position, Vec3 size) {
        GameObject* o = world.CreateObject("ground");
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->walkable = true;
    }
    World& SteppedWorld() override { return world; }
};

TEST_F(NavComponentsTest, AgentWalksItsObjectAndBodyAcrossTheBridge) {
    ASSERT_TRUE(agent->SetDestination(farEnd));
    Frames(15 * 60);
    EXPECT_LT(glm::distance(bot->transform().position(), farEnd), 0.5f);
    BodyHandle body = bot->GetComponent<CapsuleCollider>()->Body();
    EXPECT_LT(glm::distance(world.GetSystem<PhysicsSystem>().Physics().Position(body), farEnd), 0.5f);
    EXPECT_LT(agent->remainingDistance(), 0.5f);
}

TEST_F(NavComponentsTest, DisabledAgentStaysAndIgnoresDestinations) {
    ASSERT_TRUE(agent->SetDestination(farEnd));
    Frames(30);
    agent->SetEnabled(false);
    // Taken right after disabling, with no frame in between, so the exact comparison below catches
    // even one more frame of movement.
    Vec3 held = bot->transform().position();
    EXPECT_FALSE(agent->SetDestination({-8, 0, -8}));
    Frames(60);
    EXPECT_EQ(bot->transform().position(), held);
    EXPECT_EQ(agent->velocity(), Vec3(0));

    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({-8, 0, -8}));
    Frames(8 * 60);
    EXPECT_LT(glm::distance(bot->transform().position(), Vec3(-8, 0, -8)), 0.5f);
}

TEST_F(NavComponentsTest, SpeedChangedAtRunTimeApplies) {
    agent->speed = 1;
    ASSERT_TRUE(agent->SetDestination({8, 0, 3}));
    Frames(120);
    EXPECT_LE(glm::length(agent->velocity()), 1.01f);
    EXPECT_GT(glm::length(agent->desiredVelocity()), 0.5f);
}

}  // namespace
}  // namespace Engine
