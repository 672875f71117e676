/*
 * Runs a click's data-file actions first and its onClick listeners second, provided the button is
 * interactable, active and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/Archive.h"

namespace Engine {

void Button::Serialize(Archive& a) {
    SerializeSelectable(a);
    a("onClick", onClickActions);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    InvokeAll(onClickActions);
    onClick.Invoke();
}

}  // namespace Engine
