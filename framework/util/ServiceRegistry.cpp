#include "framework/util/ServiceRegistry.h"

#include "engine/core/World.h"

namespace Zarvik {

ServiceRegistry& ServiceRegistry::Of(Engine::World& world) { return world.GetSystem<ServiceRegistry>(); }

ServiceRegistry* ServiceRegistry::OfCurrentWorld() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? world->FindSystem<ServiceRegistry>() : nullptr;
}

}  // namespace Zarvik
