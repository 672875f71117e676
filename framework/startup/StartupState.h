#pragma once

#include "engine/core/WorldSystem.h"

#include <memory>

namespace Engine {
class World;
}

namespace Zarvik {

class ZarvikSettings;

// Start-up state that lives exactly as long as its world.
class StartupState : public Engine::WorldSystem {
public:
    explicit StartupState(Engine::World&) {}

    bool isInitialized = false;
    std::shared_ptr<ZarvikSettings> settings;
};

}  // namespace Zarvik
