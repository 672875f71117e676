/*
 * Registers three component types under text names. The strings stand apart from the C++ names, so
 * renaming a class leaves data that uses them valid.
 */
#include "integration/RegisterIntegrationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "integration/AnalyticsManager.h"
#include "integration/AppInitializer.h"
#include "integration/PersistAcrossScenes.h"

namespace Orvel {

void RegisterIntegrationTypes() {
    Engine::TypeRegistry::RegisterComponent<AppInitializer>("AppInitializer");
    Engine::TypeRegistry::RegisterComponent<AnalyticsManager>("AnalyticsManager");
    Engine::TypeRegistry::RegisterComponent<PersistAcrossScenes>("PersistAcrossScenes");
}

}  // namespace Orvel
