/*
 * Ties the data-file name "NavMeshAgent" to its component type in the registry.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

namespace Engine {

void RegisterNavTypes() { TypeRegistry::RegisterComponent<NavMeshAgent>("NavMeshAgent"); }

}  // namespace Engine
