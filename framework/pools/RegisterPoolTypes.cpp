/*
 * Gives the pool components the names by which data files refer to them; changing a string breaks
 * files that already use it.
 */
#include "framework/pools/RegisterPoolTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/pools/Pool.h"
#include "framework/pools/PoolableElement.h"
#include "framework/pools/PoolsManager.h"

namespace Zarvik {

void RegisterPoolTypes() {
    Engine::TypeRegistry::RegisterComponent<Pool>("Pool");
    Engine::TypeRegistry::RegisterComponent<PoolableElement>("PoolableElement");
    Engine::TypeRegistry::RegisterComponent<PoolsManager>("PoolsManager");
}

}  // namespace Zarvik
