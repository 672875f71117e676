#pragma once

namespace Engine {

struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // highest step an agent walks up; keep above the stair rise
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0;           // 0: agentRadius / 2
    float cellHeight = 0;         // 0: cellSize / 2
};

}  // namespace Engine
