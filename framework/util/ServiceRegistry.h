#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

#include <typeindex>
#include <unordered_map>

namespace Engine {
class World;
}

namespace Zarvik {

// The one way to find a service: each world keeps its services by the type they are found
// under, weakly, so a slot reads empty once its object is gone (a level's manager with its
// scene). The services' `Instance` accessors read the current world's.
class ServiceRegistry : public Engine::WorldSystem {
public:
    explicit ServiceRegistry(Engine::World& /*world*/) {}

    static ServiceRegistry& Of(Engine::World& world);
    // The service found under T in the current world; null when there is none or no world.
    template <class T> static T* Current();

    template <class T> T* Find() const {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    // `service` is what Find<T> gives from now on.
    template <class T> void Set(T& service) { _services[typeid(T)] = dynamic_cast<Engine::Component*>(&service); }

private:
    static ServiceRegistry* OfCurrentWorld();

    std::unordered_map<std::type_index, Engine::Ref<Engine::Component>> _services;
};

template <class T> T* ServiceRegistry::Current() {
    ServiceRegistry* registry = OfCurrentWorld();
    return registry ? registry->Find<T>() : nullptr;
}

}  // namespace Zarvik
