#include "LevelShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Test::LevelShape;

struct Racer {
    float radius, height, speed;
};

// A racer is a dynamic capsule with locked rotation, steered by setting its horizontal
// velocity every step while gravity keeps the vertical one.
class StairBridgeTest : public ::testing::TestWithParam<Racer> {
protected:
    PhysicsWorld world;
    // Builds its bodies in the world, so it must be declared after it.
    LevelShape level{world};

    BodyHandle MakeRacer(glm::vec3 feet) {
        const Racer& r = GetParam();
        BodyDesc d;
        d.shape = CollisionShape::Capsule(r.radius, r.height);
        d.type = BodyType::Dynamic;
        // A body's position is its centre, so half the full capsule height lifts it until the feet
        // are at the given point.
        d.position = feet + glm::vec3(0, r.height / 2, 0);
        d.freezeRotation = true;
        d.friction = 0;
        return world.CreateBody(d);
    }

    // Runs along +x for `seconds`; returns the feet position.
    glm::vec3 Run(BodyHandle racer, float seconds) {
        for (int i = 0; i < int(seconds / PhysicsWorld::kFixedStep); ++i) {
            glm::vec3 v = world.Velocity(racer);
            // The vertical speed is read back and passed on unchanged; overwriting it would cancel
            // gravity and the lift gained on the steps.
            world.SetVelocity(racer, {GetParam().speed, v.y, 0});
            world.Step();
        }
        return world.Position(racer) - glm::vec3(0, GetParam().height / 2, 0);
    }
};

TEST_P(StairBridgeTest, WalksUpTheBridgeOntoTheNextIsland) {
    BodyHandle racer = MakeRacer({LevelShape::kBridgeStart - 2, 0, 0});
    float distance = LevelShape::BridgeEnd() + 3 - (LevelShape::kBridgeStart - 2);
    // The time covers the way to 3 past the bridge end, plus 2 s for speed lost on the stairs.
    glm::vec3 feet = Run(racer, distance / GetParam().speed + 2);
    EXPECT_GT(feet.x, LevelShape::BridgeEnd() + 2);
    EXPECT_NEAR(feet.y, LevelShape::TopB(), 0.1f);
    EXPECT_NEAR(feet.z, 0, 0.05f);
    EXPECT_EQ(world.Rotation(racer), glm::quat(1, 0, 0, 0));
}

TEST_P(StairBridgeTest, EnabledWallStopsTheRacerAndDisabledWallLetsItPass) {
    const int wallStep = 5;
    // The half height of 1 matches the offset of 1, so the wall stands right on the step.
    BodyHandle wall = LevelShape::Box(world, {LevelShape::StepX(wallStep), LevelShape::StepTop(wallStep) + 1, 0},
                                      {0.1f, 1, LevelShape::kHalfWidth});
    BodyHandle racer = MakeRacer({LevelShape::kBridgeStart - 1, 0, 0});
    glm::vec3 held = Run(racer, 8);
    // The wall is 0.1 thick to each side, so this is its near face.
    EXPECT_LT(held.x, LevelShape::StepX(wallStep) - 0.1f);
    // The racer's centre stops one radius short of that face; 0.5 is slack, and proves it got as
    // far as the wall.
    EXPECT_GT(held.x, LevelShape::StepX(wallStep) - 0.1f - GetParam().radius - 0.5f);

    world.SetEnabled(wall, false);
    glm::vec3 passed = Run(racer, 2);
    EXPECT_GT(passed.x, LevelShape::StepX(wallStep) + 1);

    world.SetEnabled(wall, true);
    glm::vec3 beyond = Run(racer, 1);
    EXPECT_GT(beyond.x, passed.x) << "a wall switched on behind the racer must not pull it back";
}

INSTANTIATE_TEST_SUITE_P(Racers, StairBridgeTest,
                         ::testing::Values(Racer{0.5f, 2.0f, 2.0f}, Racer{0.5f, 2.0f, 5.0f}, Racer{0.35f, 1.6f, 2.0f},
                                           Racer{0.35f, 1.6f, 5.0f}),
                         [](const auto& info) {
                             auto cm = [](float m) { return std::to_string(std::lround(m * 100)); };
                             return "Radius" + cm(info.param.radius) + "cmHeight" + cm(info.param.height) + "cmSpeed" +
                                    std::to_string(int(info.param.speed));
                         });

}  // namespace
}  // namespace Engine
