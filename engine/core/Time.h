#pragma once

#include <cstdint>

namespace Engine {

// The clock the frame loop advances. Headless runs feed it 1/60 s per frame, so runs repeat.
struct Time {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;  // scaled time the physics steps have reached
    float deltaTime = 0;   // scaled, this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 50.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame runs at most this much physics
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;
};

}  // namespace Engine
