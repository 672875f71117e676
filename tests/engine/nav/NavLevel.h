#pragma once

#include "engine/physics/TriangleSoup.h"

namespace Engine::Test {

// Walkable geometry of a level: `islands` 20x20 islands along +x, each joined to the next by
// a stair bridge of 16 steps (rise 0.25, run 0.9, 3 wide) climbing 4 units.
struct NavLevel {
    static constexpr float kRise = 0.25f;
    static constexpr float kRun = 0.9f;
    static constexpr int kSteps = 16;
    static constexpr float kSpan = 20 + kSteps * kRun;  // island start to next island start

    static float IslandX(int i) { return i * kSpan; }
    static float IslandTop(int i) { return i * kSteps * kRise; }
    static float BridgeStart(int i) { return IslandX(i) + 10; }
    static float BridgeEnd(int i) { return BridgeStart(i) + kSteps * kRun; }

    static TriangleSoup Build(int islands) {
        TriangleSoup soup;
        for (int i = 0; i < islands; ++i) {
            soup.AddBox({IslandX(i), IslandTop(i) - 1, 0}, {10, 1, 10});
            if (i + 1 == islands) break;
            for (int s = 0; s < kSteps; ++s) {
                float top = IslandTop(i) + (s + 1) * kRise;
                soup.AddBox({BridgeStart(i) + (s + 0.5f) * kRun, top - 0.25f, 0}, {kRun / 2, 0.25f, 1.5f});
            }
        }
        return soup;
    }
};

}  // namespace Engine::Test
