/*
 * Passes the name straight to the engine's type registry and returns its answer unchanged.
 */
#include "framework/util/TypeUtility.h"

#include "engine/core/TypeRegistry.h"

namespace Zarvik {

const Engine::ComponentType* TypeUtility::GetTypeByName(const std::string& name) {
    return Engine::TypeRegistry::FindComponent(name);
}

}  // namespace Zarvik
