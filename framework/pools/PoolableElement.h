#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/pools/IPoolable.h"

namespace Zarvik {

class IPool;

// Put on every clone by its pool: lets the clone send itself back, and tells listeners
// when the pool hands it out or takes it back.
class PoolableElement final : public Engine::Component, public IPoolable {
public:
    IPool* GetPool() const;
    // `pool` must be a component.
    void SetPool(IPool* pool);

    bool Return() override;
    bool Remove() override;
    void NotifyActivated() override { OnActivatedEvent.Invoke(); }
    void NotifyDeactivated() override { OnDeactivatedEvent.Invoke(); }

    Engine::Event<> OnActivatedEvent;
    Engine::Event<> OnDeactivatedEvent;

private:
    Engine::Ref<Engine::Component> _pool;
};

}  // namespace Zarvik
