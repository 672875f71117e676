#pragma once

#include "engine/core/Math.h"

namespace Engine {

// The primary pointer as UI handlers see it, in UI screen pixels (origin bottom-left, y up).
struct PointerEventData {
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};  // movement since the last event of this gesture
};

}  // namespace Engine
