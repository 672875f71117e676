#pragma once

#include <cstdint>

namespace Engine {

enum class RotateMode : std::uint8_t {
    Shortest,     // the shortest way between the two orientations
    EulerDirect,  // straight through the Euler angles, however far: 0 → 360 turns once
};

}  // namespace Engine
