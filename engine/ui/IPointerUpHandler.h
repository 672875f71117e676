#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by components that react when the pointer that went down on their element goes up (anywhere).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace Engine
