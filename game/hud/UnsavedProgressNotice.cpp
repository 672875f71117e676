#include "game/hud/UnsavedProgressNotice.h"

#include "engine/core/GameObject.h"
#include "framework/startup/Framework.h"

namespace Vorn {

void UnsavedProgressNotice::OnCreate() {
    if (!Zarvik::Framework::TakeUnsavedNotice()) gameObject().SetActive(false);
}

}  // namespace Vorn
