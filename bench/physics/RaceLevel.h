#pragma once
// The benchmark level: four floating islands in a ring at different heights, joined by stair
// bridges, as solid boxes. The physics and nav benchmarks both build it.

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace RaceLevel {

struct Box {
    glm::vec3 centre;
    glm::vec3 halfExtents;
};

constexpr float kIslandHalf = 8.0f;
constexpr float kSpacing = 36.0f;
constexpr int kStepsPerBridge = 10;

inline glm::vec3 IslandTop(int i) {
    constexpr std::array<glm::vec2, 4> xz{{{0, 0}, {kSpacing, 0}, {kSpacing, kSpacing}, {0, kSpacing}}};
    constexpr std::array<float, 4> heights{0.0f, 2.0f, 4.0f, 2.0f};
    return {xz[i].x, heights[i], xz[i].y};
}

// Islands first, then each bridge's steps; a step's top is what an agent stands on.
inline std::vector<Box> Boxes() {
    std::vector<Box> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back({IslandTop(i) - glm::vec3(0, 1, 0), {kIslandHalf, 1, kIslandHalf}});
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = IslandTop(i), b = IslandTop((i + 1) % 4);
        const glm::vec3 along = glm::normalize(glm::vec3(b.x - a.x, 0, b.z - a.z));
        const glm::vec3 start = a + along * kIslandHalf, end = b - along * kIslandHalf;
        const float stepLength = glm::length(end - start) / kStepsPerBridge;
        const glm::vec3 half = glm::abs(along) * (0.5f * stepLength) + glm::abs(glm::vec3(along.z, 0, along.x)) * 1.5f +
                               glm::vec3(0, 0.25f, 0);
        for (int s = 0; s < kStepsPerBridge; ++s) {
            const float t = (static_cast<float>(s) + 0.5f) / kStepsPerBridge;
            const glm::vec3 top = glm::mix(start, end, t);
            boxes.push_back({top - glm::vec3(0, 0.25f, 0), half});
        }
    }
    return boxes;
}

}  // namespace RaceLevel
