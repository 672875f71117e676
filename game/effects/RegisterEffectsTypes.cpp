#include "game/effects/RegisterEffectsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/effects/CameraShake.h"
#include "game/effects/PickupCombo.h"
#include "game/effects/SquashStretch.h"
#include "game/effects/StackPop.h"

namespace Vorn {

void RegisterEffectsTypes() {
    Engine::TypeRegistry::RegisterComponent<CameraShake>("CameraShake");
    Engine::TypeRegistry::RegisterComponent<SquashStretch>("SquashStretch");
    Engine::TypeRegistry::RegisterComponent<StackPop>("StackPop");
    Engine::TypeRegistry::RegisterComponent<PickupCombo>("PickupCombo");
}

}  // namespace Vorn
