/*
 * Offers the pointer gesture in two ways: polled as a copy, or pushed through touch, hold and
 * release events carrying the same record type.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/input/MouseData.h"

namespace Zarvik {

class IInputController {
public:
    virtual ~IInputController() = default;
    virtual MouseData GetMouseData() const = 0;
    virtual Engine::Event<MouseData>& OnMouseTouchedEvent() = 0;
    virtual Engine::Event<MouseData>& OnMouseHoldEvent() = 0;
    virtual Engine::Event<MouseData>& OnMouseReleasedEvent() = 0;
};

}  // namespace Zarvik
