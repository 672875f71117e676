#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace Zarvik {

// Adds a framework service's component to the scene object made for it. Each module
// registers its own services by name; the start-up sequence keeps the order.
class ServiceFactories {
public:
    using Factory = std::function<Engine::Component*(Engine::GameObject&)>;

    // An empty factory takes the name out again.
    static void Register(const std::string& serviceName, Factory factory);
    template <class T> static void Register(const std::string& serviceName) {
        Register(serviceName,
                 [](Engine::GameObject& object) -> Engine::Component* { return object.AddComponent<T>(); });
    }
    // None when no module registered the name.
    static const Factory* Find(const std::string& serviceName);
};

}  // namespace Zarvik
