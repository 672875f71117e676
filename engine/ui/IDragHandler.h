#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by components that follow the pointer after it went down on their element.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace Engine
