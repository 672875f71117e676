/*
 * Turns a click into one TapticManager request of the stored kind; while no manager exists, the
 * click does nothing.
 */
#include "framework/haptics/TapticButton.h"

#include "engine/core/Archive.h"
#include "framework/haptics/TapticManager.h"

namespace Zarvik {

void TapticButton::OnPointerClick(const Engine::PointerEventData&) {
    if (TapticManager* manager = TapticManager::Instance()) manager->Call(_tapticType);
}

void TapticButton::Serialize(Engine::Archive& a) { a("tapticType", _tapticType); }

}  // namespace Zarvik
