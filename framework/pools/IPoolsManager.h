#pragma once

#include "engine/core/GameObject.h"

#include <concepts>
#include <string>
#include <vector>

namespace Zarvik {

// Pools by the type name their templates give. Get, Get<T> and GetPrefab throw
// std::out_of_range for a type name that has no pool.
class IPoolsManager {
public:
    virtual ~IPoolsManager() = default;

    virtual std::vector<std::string> AvailableTypes() const = 0;
    virtual Engine::GameObject* Get(const std::string& typeAsString) = 0;
    template <class T> T* Get(const std::string& typeAsString) {
        Engine::GameObject* clone = Get(typeAsString);
        return clone ? clone->GetComponent<T>() : nullptr;
    }
    // The key is the value's name, taken from a ToString(value) found next to its type.
    template <class T, class TType>
    requires(!std::convertible_to<TType, std::string>) T* Get(TType type) {
        return Get<T>(std::string(ToString(type)));
    }
    virtual Engine::GameObject* GetPrefab(const std::string& typeAsString) const = 0;
    virtual bool Remove(Engine::GameObject* clone) = 0;
    virtual void RemoveAll() = 0;
    virtual bool Return(Engine::GameObject* clone) = 0;
    virtual void ReturnAll() = 0;
};

}  // namespace Zarvik
