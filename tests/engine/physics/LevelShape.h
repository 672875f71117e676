#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace Engine::Test {

// The level's physical shape: island A (top at y 0, x in [-10, 10]), a stair bridge of
// `steps` boxes along +x, island B at the bridge's top.
struct LevelShape {
    static constexpr float kRise = 0.25f;
    static constexpr float kRun = 0.9f;
    static constexpr int kSteps = 16;
    static constexpr float kBridgeStart = 10.0f;
    static constexpr float kHalfWidth = 1.5f;

    static float StepTop(int i) { return (i + 1) * kRise; }
    static float StepX(int i) { return kBridgeStart + (i + 0.5f) * kRun; }
    static float BridgeEnd() { return kBridgeStart + kSteps * kRun; }
    static float TopB() { return StepTop(kSteps - 1); }

    explicit LevelShape(PhysicsWorld& world) {
        islandA = Box(world, {0, -1, 0}, {10, 1, 10});
        for (int i = 0; i < kSteps; ++i)
            steps.push_back(Box(world, {StepX(i), StepTop(i) - 0.25f, 0}, {kRun / 2, 0.25f, kHalfWidth}));
        islandB = Box(world, {BridgeEnd() + 10, TopB() - 1, 0}, {10, 1, 10});
    }

    static BodyHandle Box(PhysicsWorld& world, glm::vec3 center, glm::vec3 half, bool trigger = false) {
        BodyDesc d;
        d.shape = CollisionShape::Box(half);
        d.position = center;
        d.isTrigger = trigger;
        return world.CreateBody(d);
    }

    BodyHandle islandA, islandB;
    std::vector<BodyHandle> steps;
};

}  // namespace Engine::Test
