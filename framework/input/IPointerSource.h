#pragma once

#include "engine/core/Math.h"

namespace Zarvik {

// The primary pointer (first touch, or the left mouse button) as the app sees it this frame.
class IPointerSource {
public:
    virtual ~IPointerSource() = default;
    virtual Engine::Vec2 Position() const = 0;  // screen pixels
    virtual bool PressedThisFrame() const = 0;
    virtual bool Held() const = 0;  // also true in the frame of the press
    virtual bool ReleasedThisFrame() const = 0;
};

}  // namespace Zarvik
