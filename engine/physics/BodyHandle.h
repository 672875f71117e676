#pragma once

#include <cstdint>

namespace Engine {

// Weak handle to a body of a PhysicsWorld. Generation 0 is never issued, so a zeroed handle
// means "none"; a handle to a destroyed body goes stale when its slot's generation moves on.
struct BodyHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(BodyHandle, BodyHandle) = default;
    explicit operator bool() const { return generation != 0; }
};

}  // namespace Engine
