/*
 * Finds component descriptions and builds resources by name; a name that was not registered gives
 * null in both cases.
 */
#include "engine/core/TypeRegistry.h"

namespace Engine {

// A function-local static is built on the first call, so registrations made during static
// initialisation find a ready map.
std::map<std::string, const ComponentType*>& TypeRegistry::Components() {
    static std::map<std::string, const ComponentType*> map;
    return map;
}

std::map<std::string, std::function<std::shared_ptr<Resource>()>>& TypeRegistry::Resources() {
    static std::map<std::string, std::function<std::shared_ptr<Resource>()>> map;
    return map;
}

const ComponentType* TypeRegistry::FindComponent(const std::string& name) {
    auto it = Components().find(name);
    return it == Components().end() ? nullptr : it->second;
}

std::shared_ptr<Resource> TypeRegistry::CreateResource(const std::string& name) {
    auto it = Resources().find(name);
    return it == Resources().end() ? nullptr : it->second();
}

}  // namespace Engine
