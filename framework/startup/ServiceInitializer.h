/*
 * Base component for loadable services that answers false to both destroy questions unless a
 * subclass overrides them.
 */
#pragma once

#include "engine/core/Component.h"
#include "framework/startup/ILoadableService.h"

namespace Zarvik {

class ServiceInitializer : public Engine::Component, public ILoadableService {
public:
    bool DestroyScriptInstance() const override { return false; }
    bool DestroyObjectInstance() const override { return false; }
};

}  // namespace Zarvik
