#include "game/bots/RegisterBotTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/bots/Bot.h"

namespace Vorn {

void RegisterBotTypes() { Engine::TypeRegistry::RegisterComponent<Bot>("Bot"); }

}  // namespace Vorn
