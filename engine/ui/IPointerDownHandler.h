#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by components that react when the pointer goes down on their element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace Engine
