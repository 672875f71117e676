#include "engine/physics/PhysicsWorld.h"

#include "LevelShape.h"
#include "engine/core/Log.h"
#include "tests/support/Misuse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Engine {
namespace {

using Test::LevelShape;

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Declared before the island, whose initializer already creates a body in it.
    PhysicsWorld world;
    // The extents are half sizes: centre -1 plus 1 puts the top face at y = 0, the level the
    // resting heights below count from.
    BodyHandle island = LevelShape::Box(world, {0, -1, 0}, {10, 1, 10});

    BodyHandle Block(glm::vec3 position, BodyType type = BodyType::Dynamic, float mass = 1) {
        BodyDesc d;
        d.shape = CollisionShape::Box(glm::vec3(0.25f));
        d.type = type;
        d.position = position;
        d.mass = mass;
        return world.CreateBody(d);
    }
    // Rounds to the nearest step count, since a float quotient that lands just under a whole
    // number would lose a step if truncated.
    void StepFor(float seconds) {
        for (long i = 0; i < std::lround(seconds / PhysicsWorld::kFixedStep); ++i) world.Step();
    }
};

TEST_F(PhysicsWorldTest, DroppedBlockComesToRestOnTheIslandAndSleeps) {
    BodyHandle block = Block({1, 3, 2});
    StepFor(5);
    // The block's half size is 0.25, so that is the height of its centre when it lies on the top
    // face at 0.
    EXPECT_NEAR(world.Position(block).y, 0.25f, 0.02f);
    EXPECT_NEAR(world.Position(block).x, 1, 0.01f);
    EXPECT_LT(glm::length(world.Velocity(block)), 0.01f);
    EXPECT_TRUE(world.IsSleeping(block));
}

TEST_F(PhysicsWorldTest, VelocityChangeIsInstantAndIndependentOfMass) {
    for (float mass : {0.2f, 1.0f, 25.0f}) {
        SCOPED_TRACE(mass);
        BodyHandle block = Block({0, 5, 0}, BodyType::Dynamic, mass);
        world.AddVelocityChange(block, {3, 0, 0});
        EXPECT_FLOAT_EQ(world.Velocity(block).x, 3);
        // Starting 5 up, the block is still in free fall after 0.2 s, so no contact disturbs x: 3
        // * 0.2 = 0.6.
        float x0 = world.Position(block).x;
        StepFor(0.2f);
        EXPECT_NEAR(world.Position(block).x - x0, 0.6f, 1e-3f);
        EXPECT_NEAR(world.Velocity(block).x, 3, 1e-4f);
        world.AddAngularVelocityChange(block, {0, 0.5f, 0});
        EXPECT_NEAR(world.AngularVelocity(block).y, 0.5f, 1e-6f);
        // Removed so the next mass starts from the same spot without overlapping this block.
        world.DestroyBody(block);
    }
}

TEST_F(PhysicsWorldTest, SleepingBlockWakesForAVelocityChange) {
    BodyHandle block = Block({0, 0.5f, 0});
    StepFor(4);
    ASSERT_TRUE(world.IsSleeping(block));
    // The push is the only thing that can wake the block. From rest at about 0.25 it climbs nearly
    // 4 * 0.1 = 0.4, less a little for gravity, which clears 0.5.
    world.AddVelocityChange(block, {0, 4, 0});
    StepFor(0.1f);
    EXPECT_GT(world.Position(block).y, 0.5f);
}

TEST_F(PhysicsWorldTest, KinematicSwitchesAtRunTime) {
    BodyHandle block = Block({0, 4, 0}, BodyType::Kinematic);
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(world.Position(block).y, 4) << "a kinematic body does not fall";
    world.SetKinematic(block, false);
    StepFor(0.5f);
    float fallen = world.Position(block).y;
    // Falling more than 1 from rest in 0.5 s takes an acceleration of about 8 or more, so a weak
    // or late start of gravity fails here.
    EXPECT_LT(fallen, 3.0f);
    world.SetKinematic(block, true);
    // Becoming kinematic clears the fall speed at once; otherwise the body would carry on
    // downwards in the steps that follow.
    EXPECT_EQ(world.Velocity(block), glm::vec3(0));
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(world.Position(block).y, fallen);
    EXPECT_TRUE(world.IsKinematic(block));
}

TEST_F(PhysicsWorldTest, GravityPerBodyAndPerWorld) {
    BodyHandle floating = Block({0, 4, 0});
    BodyHandle falling = Block({2, 4, 0});
    world.SetUseGravity(floating, false);
    world.SetGravity({0, -20, 0});
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(world.Position(floating).y, 4);
    // Gained speed is 20 * 0.3 = 6 downwards. The drop is only about 0.9 from height 4, so the
    // ground is not involved.
    EXPECT_NEAR(world.Velocity(falling).y, -20 * 0.3f, 0.05f);
    // The body has hung motionless until now, so turning gravity on must also set a resting body
    // moving.
    world.SetUseGravity(floating, true);
    StepFor(0.1f);
    EXPECT_LT(world.Position(floating).y, 4);
}

TEST_F(PhysicsWorldTest, FrozenRotationIgnoresSpinAndContacts) {
    // The unfrozen pass is the control: it proves that this spin and this blow do tip the capsule,
    // which gives the frozen pass its meaning.
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze);
        BodyDesc d;
        d.shape = CollisionShape::Capsule(0.5f, 2);
        d.type = BodyType::Dynamic;
        d.position = {0, 1, 0};
        d.freezeRotation = freeze;
        BodyHandle racer = world.CreateBody(d);
        BodyHandle block = Block({-3, 1.6f, 0});
        // Without gravity the block keeps its height of 1.6, which is 0.6 above the capsule's
        // centre, for the whole approach.
        world.SetUseGravity(block, false);
        world.SetVelocity(block, {8, 0, 0});  // strikes the capsule above its centre
        world.AddAngularVelocityChange(racer, {0, 0, 2});
        StepFor(1);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle, so 0.9999 allows a tilt of about 1.6 degrees.
        bool upright = std::abs(glm::dot(world.Rotation(racer), glm::quat(1, 0, 0, 0))) > 0.9999f;
        EXPECT_EQ(upright, freeze);
        world.DestroyBody(racer);
        world.DestroyBody(block);
    }
}

TEST_F(PhysicsWorldTest, StaleHandleNeverReachesTheBodyReusingItsSlot) {
    BodyHandle old = Block({0, 2, 0});
    world.SetUserId(old, 7);
    world.DestroyBody(old);
    BodyHandle reused = Block({5, 2, 0});
    ASSERT_EQ(reused.index, old.index);
    EXPECT_NE(reused, old);
    EXPECT_FALSE(world.IsValid(old));
    VORN_EXPECT_MISUSE(world.SetPosition(old, {100, 100, 100}), "PhysicsWorld::SetPosition: stale body handle");
    VORN_EXPECT_MISUSE(world.DestroyBody(old), "PhysicsWorld::DestroyBody: stale body handle");
    EXPECT_TRUE(world.IsValid(reused));
    EXPECT_EQ(world.Position(reused), glm::vec3(5, 2, 0));
    EXPECT_EQ(world.UserId(reused), 0u);
    EXPECT_FALSE(world.IsValid(BodyHandle{}));
}

// A level's world is replaced by the next level's: a handle kept across the switch names a slot
// of the same index and generation in the new world.
TEST_F(PhysicsWorldTest, HandleOfAnotherWorldNeverReachesItsTwin) {
    PhysicsWorld next;
    BodyHandle twin = LevelShape::Box(next, {0, 3, 0}, {1, 1, 1});
    ASSERT_EQ(twin.index, island.index);
    ASSERT_EQ(twin.generation, island.generation);
    EXPECT_FALSE(next.IsValid(island));
    VORN_EXPECT_MISUSE(next.SetPosition(island, {9, 9, 9}),
                       "PhysicsWorld::SetPosition: body handle from another PhysicsWorld");
    EXPECT_EQ(next.Position(twin), glm::vec3(0, 3, 0));
    LogCapture log;  // none is not misuse: a collider without a body holds one
    EXPECT_EQ(world.Velocity(BodyHandle{}), glm::vec3(0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PhysicsWorld::Velocity: empty body handle"));
}

TEST_F(PhysicsWorldTest, DisabledBodyCollidesWithNothing) {
    world.SetEnabled(island, false);
    BodyHandle block = Block({0, 1, 0});
    StepFor(1);
    // The island spans y from -2 to 0, so a block below -2 has fallen right through the space it
    // fills.
    EXPECT_LT(world.Position(block).y, -2);
    world.SetPosition(block, {0, 1, 0});
    // Moving a body does not stand in for stopping it: the speed from the fall is cleared
    // separately, before the island becomes solid again.
    world.SetVelocity(block, {0, 0, 0});
    world.SetEnabled(island, true);
    StepFor(2);
    EXPECT_NEAR(world.Position(block).y, 0.25f, 0.02f);
}

TEST_F(PhysicsWorldTest, RemovingTheGroundWakesWhatSleptOnIt) {
    BodyHandle ledge = LevelShape::Box(world, {0, 2, 0}, {1, 0.1f, 1});
    BodyHandle block = Block({0, 2.4f, 0});
    StepFor(4);
    ASSERT_TRUE(world.IsSleeping(block));
    // The block itself is not touched, so switching off its support has to wake it. It then drops
    // from the ledge's top at 2.1 to the island.
    world.SetEnabled(ledge, false);
    StepFor(1);
    EXPECT_NEAR(world.Position(block).y, 0.25f, 0.05f);
}

TEST_F(PhysicsWorldTest, RaycastSeesSolidsOnly) {
    // This trigger fills y from 1 to 3, right in the path of the first ray, which must pass
    // through it to the island.
    LevelShape::Box(world, {0, 2, 0}, {1, 1, 1}, /*trigger*/ true);
    // A kinematic body counts as solid, and with no step taken it stays exactly where it was made.
    BodyHandle block = Block({3, 0.25f, 0}, BodyType::Kinematic);
    auto hit = world.Raycast({0, 10, 0}, {0, -10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, island);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    auto side = world.Raycast({-5, 0.25f, 0}, {10, 0.25f, 0}, island);
    ASSERT_TRUE(side);
    EXPECT_EQ(side->body, block);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 5, 0}));
}

TEST_F(PhysicsWorldTest, MeshColliderHoldsBodies) {
    // With the island gone, only the mesh can hold the block up.
    world.DestroyBody(island);
    TriangleSoup ground;
    // The corners run counterclockwise seen from above, so the face normal points up, towards the
    // falling block.
    ground.AddQuad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    BodyDesc d;
    d.shape = CollisionShape::Mesh(ground);
    world.CreateBody(d);
    BodyHandle block = Block({0, 2, 0});
    StepFor(3);
    EXPECT_NEAR(world.Position(block).y, 0.25f, 0.05f);
}

std::vector<glm::vec3> RunPile(int steps) {
    PhysicsWorld world;
    LevelShape level(world);
    std::vector<BodyHandle> blocks;
    for (int i = 0; i < 30; ++i) {
        BodyDesc d;
        d.shape = i % 3 ? CollisionShape::Box(glm::vec3(0.25f)) : CollisionShape::Sphere(0.3f);
        d.type = BodyType::Dynamic;
        // The uneven repeats of 5 and 7 scatter the pile so that bodies collide off centre. Body
        // 7, for example, starts at (0.6, 3.8, 0).
        d.position = {(i % 5) * 0.3f, 1 + i * 0.4f, (i % 7) * 0.2f};
        blocks.push_back(world.CreateBody(d));
        world.AddVelocityChange(blocks.back(), {float(i % 4) - 1.5f, 0, 1});
        world.AddAngularVelocityChange(blocks.back(), {0.5f, 0, 0});
    }
    for (int i = 0; i < steps; ++i) world.Step();
    std::vector<glm::vec3> out;
    for (BodyHandle b : blocks) out.push_back(world.Position(b));
    return out;
}

TEST(PhysicsDeterminism, SameSetupGivesBitIdenticalPositions) {
    auto a = RunPile(300);
    auto b = RunPile(300);
    // Has to be fatal, because the comparison below reads a.size() elements from both arrays.
    ASSERT_EQ(a.size(), b.size());
    // Compares raw bytes, so even a difference in the last bit of one float fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)), 0);
}

}  // namespace
}  // namespace Engine
