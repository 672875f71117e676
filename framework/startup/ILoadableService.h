#pragma once

namespace Engine {
class Component;
}

namespace Zarvik {

// A start-up service: started once, then polled until it reports loaded.
class ILoadableService {
public:
    virtual ~ILoadableService() = default;
    virtual bool DestroyScriptInstance() const = 0;
    virtual bool DestroyObjectInstance() const = 0;
    // `caller` may run multi-frame routines of the service's own.
    virtual void StartLoad(Engine::Component& caller) = 0;
    virtual bool IsLoaded() const = 0;
};

}  // namespace Zarvik
