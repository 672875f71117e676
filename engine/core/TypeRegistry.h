/*
 * Maps names to component descriptions and resource factories, so code that holds only a name can
 * find or create the class. Both maps are shared by the whole process, and registering a name
 * again replaces its entry.
 */
#pragma once

#include "engine/core/ComponentType.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class Resource;

// Names used in data files for component and resource classes.
class TypeRegistry {
public:
    template <class T> static void RegisterComponent(const std::string& name) {
        ComponentType& type = ComponentType::Of<T>();
        type.name = name;
        Components()[name] = &type;
    }
    template <class T> static void RegisterResource(const std::string& name) {
        // Each CreateResource call runs this and gets a fresh T.
        Resources()[name] = [] { return std::shared_ptr<Resource>(std::make_shared<T>()); };
    }
    static const ComponentType* FindComponent(const std::string& name);
    static std::shared_ptr<Resource> CreateResource(const std::string& name);

private:
    static std::map<std::string, const ComponentType*>& Components();
    static std::map<std::string, std::function<std::shared_ptr<Resource>()>>& Resources();
};

}  // namespace Engine
