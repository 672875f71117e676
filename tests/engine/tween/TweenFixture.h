#pragma once

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

// A world stepped on the 60 Hz virtual clock, with its tween system.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60;

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(Frame);
    }
    // Steps until `seconds` of unscaled time have passed (whole frames, a little beyond).
    void Run(float seconds) { Steps(static_cast<int>(seconds * 60 + 0.5f) + 1); }

    Engine::World world;
    Engine::TweenSystem& tweens = world.GetSystem<Engine::TweenSystem>();
};
