#pragma once

#include <cstdint>

namespace Engine {

// Weak handle to an agent of a Crowd; generation 0 means "none".
struct AgentHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(AgentHandle, AgentHandle) = default;
    explicit operator bool() const { return generation != 0; }
};

}  // namespace Engine
