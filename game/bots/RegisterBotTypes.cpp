/*
 * Ties the names "Bot" and "AutoPilot" to their component classes; data files depend on this
 * spelling.
 */
#include "game/bots/RegisterBotTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/autoplay/AutoPilot.h"
#include "game/bots/Bot.h"

namespace Vorn {

void RegisterBotTypes() {
    Engine::TypeRegistry::RegisterComponent<Bot>("Bot");
    Engine::TypeRegistry::RegisterComponent<AutoPilot>("AutoPilot");
}

}  // namespace Vorn
