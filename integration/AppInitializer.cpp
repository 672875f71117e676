/*
 * Creates the analytics manager on a new object and counts as loaded once its social start-up is
 * done.
 */
#include "integration/AppInitializer.h"

#include "engine/core/World.h"

namespace Orvel {

void AppInitializer::StartLoad(Engine::Component& /*caller*/) {
    _amInstance = world().CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
}

// A manager that has been destroyed counts as not loaded.
bool AppInitializer::IsLoaded() const {
    const AnalyticsManager* manager = _amInstance.Get();
    return manager && manager->IsInitialized();
}

}  // namespace Orvel
