#pragma once

#include "engine/core/Object.h"
#include "framework/startup/ServiceInitializer.h"
#include "integration/AnalyticsManager.h"

namespace Orvel {

// The start-up service that brings up analytics before the first scene opens.
class AppInitializer : public Zarvik::ServiceInitializer {
public:
    void StartLoad(Engine::Component& caller) override;
    bool IsLoaded() const override;

private:
    Engine::Ref<AnalyticsManager> _amInstance;
};

}  // namespace Orvel
