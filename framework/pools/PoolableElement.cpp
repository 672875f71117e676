/*
 * Passes a clone's requests on to the pool set with SetPool, found again by casting the stored
 * component back to IPool.
 */
#include "framework/pools/PoolableElement.h"

#include "engine/core/GameObject.h"
#include "framework/pools/IPool.h"

namespace Zarvik {

IPool* PoolableElement::GetPool() const { return dynamic_cast<IPool*>(_pool.Get()); }

void PoolableElement::SetPool(IPool* pool) { _pool = dynamic_cast<Engine::Component*>(pool); }

bool PoolableElement::Return() {
    // With no pool set, the answer is false and nothing is called.
    IPool* pool = GetPool();
    return pool && pool->Return(&gameObject());
}

bool PoolableElement::Remove() {
    IPool* pool = GetPool();
    return pool && pool->Remove(&gameObject());
}

}  // namespace Zarvik
