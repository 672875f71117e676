/*
 * Forwards a pointer press to the actions set in data first, then to the listeners of PointerDown.
 */
#include "uikit/PointerDownButton.h"

#include "engine/core/Archive.h"

namespace Trevane {

void PointerDownButton::Serialize(Engine::Archive& a) { a("pointerDown", pointerDownActions); }

void PointerDownButton::OnPointerDown(const Engine::PointerEventData&) {
    InvokeAll(pointerDownActions);
    PointerDown.Invoke();
}

}  // namespace Trevane
