#include "game/race/RaceContext.h"

#include "engine/core/World.h"
#include "framework/util/ServiceRegistry.h"

namespace Vorn {

RaceContext* RaceContext::Of(const Engine::World& world) {
    const auto* services = world.FindSystem<Zarvik::ServiceRegistry>();
    return services ? services->Find<RaceContext>() : nullptr;
}

RaceContext* RaceContext::Current() { return Zarvik::ServiceRegistry::Current<RaceContext>(); }

}  // namespace Vorn
