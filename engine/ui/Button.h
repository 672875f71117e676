#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <vector>

namespace Engine {

// Raises its data-file bindings ("onClick"), then onClick, when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    std::vector<UiAction> onClickActions;

    void Serialize(Archive& a) override;
    void OnPointerClick(const PointerEventData& event) override;
    // What a click does, without the pointer.
    void Press();
};

}  // namespace Engine
