#pragma once

#include "engine/core/World.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine::Test {

// What components reported, in the order they reported it; a test compares the whole list.
using HookLog = std::vector<std::string>;

// Steps a world on the virtual clock a fixed frame at a time, and keeps the hook log of the
// test now running. A fixture derives from it beside ::testing::Test, keeps its own world
// and scene, and names that world in SteppedWorld().
class SceneFixture {
public:
    static constexpr float kFrame = 1.0f / 60;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) SteppedWorld().Step(_frameSeconds);
    }

    // Into the log of the innermost fixture alive, for a recorder that cannot be handed one:
    // its OnCreate runs inside AddComponent, before the test could set a pointer.
    static void Record(std::string entry) { _running->hooks.push_back(std::move(entry)); }

    HookLog hooks;

protected:
    // Physics tests step on the physics clock (1/50 s) so each frame is exactly one step.
    explicit SceneFixture(float frameSeconds = kFrame) : _frameSeconds(frameSeconds), _outer(_running) {
        _running = this;
    }
    ~SceneFixture() { _running = _outer; }
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    virtual World& SteppedWorld() = 0;

private:
    float _frameSeconds;
    SceneFixture* _outer;
    static inline SceneFixture* _running = nullptr;
};

}  // namespace Engine::Test
