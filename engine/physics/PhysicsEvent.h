#pragma once

#include "engine/physics/BodyHandle.h"

#include <cstdint>

namespace Engine {

enum class PhysicsEventType { TriggerEnter, TriggerExit, ContactBegin };

// One change of a pair, raised after the step that saw it. For trigger events `a` is the
// trigger volume (the lower-created one when both are triggers); for contacts `a` is the
// body created first.
struct PhysicsEvent {
    PhysicsEventType type;
    BodyHandle a, b;
    std::uint64_t userA = 0, userB = 0;
};

}  // namespace Engine
