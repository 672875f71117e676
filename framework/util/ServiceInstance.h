#pragma once

#include "engine/core/Log.h"
#include "framework/util/ServiceRegistry.h"

#include <optional>
#include <string>

namespace Engine {
class Component;
}

namespace Zarvik {

// What a second copy of a service does with its own object; each service has its own rule.
struct DuplicateRule {
    enum class Removal { Destroy, DeactivateAndDestroy, DestroyImmediately };
    Removal removal = Removal::Destroy;
    std::optional<Engine::LogRecord> log;

    static DuplicateRule Destroy() { return {Removal::Destroy, std::nullopt}; }
    static DuplicateRule DeactivateAndDestroy() { return {Removal::DeactivateAndDestroy, std::nullopt}; }
    static DuplicateRule DestroyImmediately() { return {Removal::DestroyImmediately, std::nullopt}; }
    static DuplicateRule LogAndDestroy(Engine::LogLevel level, std::string message) {
        return {Removal::Destroy, Engine::LogRecord{level, std::move(message)}};
    }

    void RemoveObjectOf(Engine::Component& duplicate) const;
};

// Keeps the component's object across scene loads: a service lives for the whole process.
void KeepAcrossScenes(Engine::Component& service);

// The opening of a service's creation: `self` becomes its world's T (and persistent)
// unless another live one holds the slot, in which case self's object goes by `rule`.
// True when self is the service and its creation should go on.
template <class T> bool ClaimServiceInstance(T& self, const DuplicateRule& rule) {
    ServiceRegistry& services = ServiceRegistry::Of(self.world());
    if (T* live = services.Find<T>(); live && live != &self) {
        rule.RemoveObjectOf(self);
        return false;
    }
    services.Set<T>(self);
    KeepAcrossScenes(self);
    return true;
}

}  // namespace Zarvik
