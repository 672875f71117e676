/*
 * Switches its object off at creation unless the framework hands over the unsaved notice.
 */
#include "game/hud/UnsavedProgressNotice.h"

#include "engine/core/GameObject.h"
#include "framework/core/Framework.h"

namespace Vorn {

void UnsavedProgressNotice::OnCreate() {
    if (!Zarvik::Framework::TakeUnsavedNotice()) gameObject().SetActive(false);
}

}  // namespace Vorn
