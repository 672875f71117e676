#pragma once

#include <string>

namespace Engine {
struct ComponentType;
}

namespace Zarvik {

class TypeUtility {
public:
    // The registered component type of exactly this name (case-sensitive), or nullptr.
    static const Engine::ComponentType* GetTypeByName(const std::string& name);
};

}  // namespace Zarvik
