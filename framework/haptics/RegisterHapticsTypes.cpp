/*
 * Ties three haptics components to the names that data files use for them. TapticManager is
 * entered twice under one name, as a component and as a service the start-up code can create.
 */
#include "framework/haptics/RegisterHapticsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/ServiceFactories.h"
#include "framework/haptics/TapticButton.h"
#include "framework/haptics/TapticManager.h"
#include "framework/haptics/VibrationTapticClient.h"

namespace Zarvik {

void RegisterHapticsTypes() {
    Engine::TypeRegistry::RegisterComponent<TapticManager>("TapticManager");
    ServiceFactories::Register<TapticManager>("TapticManager");
    Engine::TypeRegistry::RegisterComponent<VibrationTapticClient>("VibrationTapticClient");
    Engine::TypeRegistry::RegisterComponent<TapticButton>("TapticButton");
}

}  // namespace Zarvik
