#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// Implemented by components that react to a press and release on their element (a click).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace Engine
