#pragma once

#include "engine/core/GameObject.h"

namespace Zarvik {

// Hands out clones of one template and takes them back without destroying them.
class IPool {
public:
    virtual ~IPool() = default;

    // An active clone; null only when the pool has nothing to clone.
    virtual Engine::GameObject* Get() = 0;
    template <class T> T* Get() {
        Engine::GameObject* clone = Get();
        return clone ? clone->GetComponent<T>() : nullptr;
    }
    virtual bool Return(Engine::GameObject* clone) = 0;
    virtual void ReturnAll() = 0;
    virtual bool Remove(Engine::GameObject* clone) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace Zarvik
