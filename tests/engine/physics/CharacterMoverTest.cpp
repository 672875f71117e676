/*
 * Moves a capsule-shaped CharacterMover through a PhysicsWorld and checks where it stops, climbs,
 * slides and stays grounded. Each test gets a world with one island whose top is at y 0, adds its
 * own obstacles and then places a mover. Most tests drive it with Walk, which sweeps it in small
 * moves without stepping the world; the trigger and pushing tests also call Step, since events and
 * the motion of dynamic bodies come from there.
 */
#include "engine/physics/CharacterMover.h"

#include "LevelShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Test::LevelShape;

class CharacterMoverTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    BodyHandle island = LevelShape::Box(world, {0, -1, 0}, {10, 1, 10});
    CharacterMover::Settings settings;  // radius 0.5, height 2, step 0.3

    // Position is the middle of the capsule, so with height 2 a mover standing at y 1 has its feet
    // at 0.
    float Feet(const CharacterMover& m) const { return m.Position().y - settings.height / 2; }
    // The joystick mover's pattern: a horizontal move plus a constant pull down, per frame.
    void Walk(CharacterMover& m, glm::vec3 direction, float seconds, float speed = 5) {
        const float dt = 1.0f / 60;
        // The pull is scaled by speed too: at speed 5 a unit direction gives 5 units per second
        // along the ground and 10 down, about 0.083 and 0.167 per frame.
        for (int i = 0; i < int(seconds / dt); ++i) m.Move((direction + glm::vec3(0, -2, 0)) * speed * dt);
    }
};

TEST_F(CharacterMoverTest, FallsToTheGroundAndStaysOnIt) {
    CharacterMover mover(world, settings, {0, 3, 0});
    EXPECT_FALSE(mover.IsGrounded());
    Walk(mover, {0, 0, 0}, 1);
    EXPECT_TRUE(mover.IsGrounded());
    EXPECT_NEAR(Feet(mover), 0, 0.05f);
    EXPECT_EQ(mover.Move({0, -0.1f, 0}) & CharacterMover::Below, CharacterMover::Below);
}

TEST_F(CharacterMoverTest, SlidesAlongAWallInsteadOfStopping) {
    // The near face is at x 2.5, so a capsule of radius 0.5 comes to rest with its centre near x
    // 2.
    LevelShape::Box(world, {3, 1, 0}, {0.5f, 1, 10});
    CharacterMover mover(world, settings, {0, 1.02f, 0});
    Walk(mover, glm::normalize(glm::vec3(1, 0, 1)), 2);
    EXPECT_LT(mover.Position().x, 2.5f - settings.radius + 0.01f);
    EXPECT_GT(mover.Position().x, 2.5f - settings.radius - 0.1f);
    // Unhindered, two seconds at speed 5 cover about 7.07 along z, so passing 4 leaves room for
    // some loss against the wall.
    EXPECT_GT(mover.Position().z, 4) << "the move along the wall survives";
}

TEST_F(CharacterMoverTest, ClimbsStepsUpToItsStepHeightOnly) {
    struct Case {
        float rise;
        bool climbs;
    };
    for (Case c : {Case{0.15f, true}, Case{0.25f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.rise);
        // The step spans x 2.5 to 5.5. It is destroyed at the end of the pass, because the world
        // is shared and the next rise goes in the same place.
        BodyHandle step = LevelShape::Box(world, {4, c.rise / 2, 0}, {1.5f, c.rise / 2, 3});
        CharacterMover mover(world, settings, {0, 1.02f, 0});
        Walk(mover, {1, 0, 0}, 0.9f);  // ends on the step, x 4.5
        if (c.climbs) {
            EXPECT_GT(mover.Position().x, 4);
            EXPECT_NEAR(Feet(mover), c.rise, 0.05f);
        } else {
            EXPECT_LT(mover.Position().x, 2.5f - settings.radius + 0.01f);
            EXPECT_NEAR(Feet(mover), 0, 0.05f);
        }
        world.DestroyBody(step);
    }
}

TEST_F(CharacterMoverTest, WalksUpAndDownTheStairBridgeKeepingToTheSteps) {
    // LevelShape brings its own island A in the same place, so the fixture's one has to go first.
    world.DestroyBody(island);
    LevelShape level(world);
    CharacterMover mover(world, settings, {LevelShape::kBridgeStart - 2, 1.02f, 0});
    // 25 units from x 8 end near x 33, well past the bridge's end at 24.4.
    Walk(mover, {1, 0, 0}, 5);
    EXPECT_GT(mover.Position().x, LevelShape::BridgeEnd() + 2);
    EXPECT_NEAR(Feet(mover), LevelShape::TopB(), 0.05f);
    const float dt = 1.0f / 60;
    for (int i = 0; i < 300; ++i) {  // back 25 units, onto island A
        mover.Move(glm::vec3(-5 * dt, -10 * dt, 0));
        // Checked after every move, since the final position would not show a moment in the air on
        // the way down.
        ASSERT_TRUE(mover.IsGrounded()) << "stepped off into the air at x " << mover.Position().x;
    }
    EXPECT_LT(mover.Position().x, LevelShape::kBridgeStart);
    EXPECT_NEAR(Feet(mover), 0, 0.05f);
}

TEST_F(CharacterMoverTest, IgnoresTriggersButEntersThem) {
    BodyHandle volume = LevelShape::Box(world, {3, 1, 0}, {1, 1, 2}, true);
    // The last argument is the user id, which comes back as userB in the trigger event.
    CharacterMover mover(world, settings, {0, 1.02f, 0}, 5);
    int enters = 0;
    for (int i = 0; i < 60; ++i) {
        mover.Move({0.1f, -0.05f, 0});
        for (const PhysicsEvent& e : world.Step())
            enters += e.type == PhysicsEventType::TriggerEnter && e.a == volume && e.userB == 5;
    }
    EXPECT_GT(mover.Position().x, 5);
    EXPECT_EQ(enters, 1);
}

TEST_F(CharacterMoverTest, PushesDynamicBodies) {
    BodyDesc d;
    d.shape = CollisionShape::Box(glm::vec3(0.25f));
    d.type = BodyType::Dynamic;
    d.position = {2, 0.25f, 0};
    BodyHandle block = world.CreateBody(d);
    CharacterMover mover(world, settings, {0, 1.02f, 0});
    for (int i = 0; i < 50; ++i) {
        // Placed by SetPosition instead of Move, so the block is pushed by the world's step and
        // not by a sweep. The capsule's edge ends at x 3, beyond where the block started.
        mover.SetPosition(mover.Position() + glm::vec3(0.05f, 0, 0));
        world.Step();
    }
    EXPECT_GT(world.Position(block).x, 2.5f);
}

}  // namespace
}  // namespace Engine
