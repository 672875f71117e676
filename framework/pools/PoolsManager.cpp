/*
 * Routes requests for clones to one pool per type name. OnCreate walks the templates and fills
 * _pools; afterwards Get and GetPrefab look a pool up by the name given, while Return and Remove
 * read the name from the clone's own ITypedElement. A type with no pool makes the first two throw
 * and the last two answer false. Templates added after OnCreate are not picked up.
 */
#include "framework/pools/PoolsManager.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/pools/ITypedElement.h"
#include "framework/pools/Pool.h"

#include <stdexcept>

namespace Zarvik {

void PoolsManager::Serialize(Engine::Archive& a) {
    a("templates", _templates);
    a("initialCountPerType", _initialCountPerType);
}

void PoolsManager::OnCreate() {
    // Disabled and left with an empty _pools: a later Get throws and the *All calls do nothing.
    if (!gameObject().children().empty()) {
        SetEnabled(false);
        Engine::Log::Error("Remove all children from this game object: " + gameObject().name());
        return;
    }
    for (std::size_t i = 0; i < _templates.size(); ++i) {
        // A bad entry is logged and passed over, so the templates after it still get their turn.
        Engine::GameObject* prefab = _templates[i].Get();
        if (!prefab) {
            Engine::Log::Error("Missing template at index {} of the pooled templates", i);
            continue;
        }
        if (Find(prefab->name())) {
            Engine::Log::Error("Duplicate object detected: '{}'", prefab->name());
            continue;
        }
        Pool* pool = Pool::Create(*prefab, _initialCountPerType, "Pool");
        auto* typed = prefab->GetComponent<ITypedElement>();
        if (!typed || Find(typed->TypeAsString())) {
            Engine::Log::Error("No type found on prefab '" + prefab->name() + "'");
            continue;
        }
        _pools.emplace_back(typed->TypeAsString(), pool);
    }
}

// A linear search in registration order; null for an unknown name or a pool whose Ref is empty.
Pool* PoolsManager::Find(const std::string& typeAsString) const {
    for (auto& [key, pool] : _pools)
        if (key == typeAsString) return pool.Get();
    return nullptr;
}

Pool& PoolsManager::FindOrThrow(const std::string& typeAsString) const {
    Pool* pool = Find(typeAsString);
    if (!pool) throw std::out_of_range("No pool for type '" + typeAsString + "'");
    return *pool;
}

// Goes by the clone's type name alone; whether the clone came from that pool is not checked here.
Pool* PoolsManager::PoolOf(Engine::GameObject* clone) const {
    auto* typed = clone ? clone->GetComponent<ITypedElement>() : nullptr;
    return typed ? Find(typed->TypeAsString()) : nullptr;
}

std::vector<std::string> PoolsManager::AvailableTypes() const {
    std::vector<std::string> keys;
    for (auto& entry : _pools) keys.push_back(entry.first);
    return keys;
}

Engine::GameObject* PoolsManager::Get(const std::string& typeAsString) { return FindOrThrow(typeAsString).Get(); }

Engine::GameObject* PoolsManager::GetPrefab(const std::string& typeAsString) const {
    return FindOrThrow(typeAsString).Prefab();
}

bool PoolsManager::Remove(Engine::GameObject* clone) {
    Pool* pool = PoolOf(clone);
    return pool && pool->Remove(clone);
}

bool PoolsManager::Return(Engine::GameObject* clone) {
    Pool* pool = PoolOf(clone);
    return pool && pool->Return(clone);
}

void PoolsManager::RemoveAll() {
    for (auto& entry : _pools)
        if (Pool* pool = entry.second.Get()) pool->RemoveAll();
}

void PoolsManager::ReturnAll() {
    for (auto& entry : _pools)
        if (Pool* pool = entry.second.Get()) pool->ReturnAll();
}

}  // namespace Zarvik
