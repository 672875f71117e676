/*
 * Recycles clones of a template by moving them between an active and an inactive list, while
 * _allItemsList holds both sorts. TopUp makes the first clones, Get hands one out, Return takes it
 * back deactivated and Remove destroys it. The lists hold Refs, so a clone destroyed elsewhere
 * tests as null instead of dangling.
 */
#include "framework/pools/Pool.h"

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/pools/IPoolable.h"
#include "framework/pools/PoolableElement.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zarvik {
namespace {

using ObjectList = std::vector<Engine::Ref<Engine::GameObject>>;

bool EraseFirst(ObjectList& list, Engine::GameObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& ref) { return ref == object; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

IPoolable* PoolableOf(Engine::GameObject& clone) { return clone.GetComponent<IPoolable>(); }

}  // namespace

Pool* Pool::Create(Engine::GameObject& prefab, int initialCount, std::string name) {
    Engine::GameObject* object = Engine::World::Current().CreateObject(std::move(name));
    auto* pool = object->AddComponent<Pool>();
    pool->_template = &prefab;
    pool->_initialCount = initialCount;
    // The template and count are set only after AddComponent, so an OnCreate run inside that call
    // cannot fill the pool from them.
    pool->TopUp();
    return pool;
}

void Pool::OnCreate() { TopUp(); }

void Pool::Serialize(Engine::Archive& a) {
    a("template", _template);
    a("initialCount", _initialCount);
}

void Pool::TopUp() {
    // Counting the existing clones makes repeated calls harmless: 5 wanted with 3 listed makes 2,
    // and with 7 listed the -2 becomes 0.
    int missing = std::max(_initialCount - static_cast<int>(_allItemsList.size()), 0);
    for (int i = 0; i < missing && _template; ++i) MakeClone(false);
}

Engine::GameObject* Pool::MakeClone(bool active) {
    Engine::GameObject* prefab = _template.Get();
    Engine::GameObject* clone = world().Instantiate(*prefab, &transform());
    // The number is the list size before adding, so the first clone of "Coin" is "Pooled_Coin_0".
    // Numbers can recur after a Remove.
    clone->SetName(fmt::format("Pooled_{}_{}", prefab->name(), _allItemsList.size()));
    clone->AddComponent<PoolableElement>()->SetPool(this);
    _allItemsList.emplace_back(clone);
    (active ? _activeItemsList : _inactiveItemsList).emplace_back(clone);
    if (clone->activeSelf() != active) clone->SetActive(active);
    return clone;
}

Engine::GameObject* Pool::Get() {
    if (!_template) {
        Engine::Log::Error("Pool '{}' has no template to clone", gameObject().name());
        return nullptr;
    }
    Engine::GameObject* clone = nullptr;
    // A waiting clone destroyed from outside stays listed; a fresh clone stands in for it.
    if (_inactiveItemsList.empty() || !_inactiveItemsList.back()) {
        clone = MakeClone(true);
    } else {
        // The clone returned last is reused first, and taking it from the back shifts no entries.
        clone = _inactiveItemsList.back().Get();
        _inactiveItemsList.pop_back();
        _activeItemsList.emplace_back(clone);
        clone->SetActive(true);
    }
    if (IPoolable* poolable = PoolableOf(*clone)) poolable->NotifyActivated();
    return clone;
}

bool Pool::Return(Engine::GameObject* clone) {
    // Only a handed-out clone is in this list, so a second Return or a foreign object gives false
    // and changes nothing.
    if (!clone || !EraseFirst(_activeItemsList, clone)) return false;
    _inactiveItemsList.emplace_back(clone);
    // Deactivation can run code that destroys the clone; the Ref shows this before the clone is
    // used again.
    Engine::Ref<Engine::GameObject> ref(clone);
    clone->SetActive(false);
    if (ref)
        if (IPoolable* poolable = PoolableOf(*clone)) poolable->NotifyDeactivated();
    return true;
}

void Pool::ReturnAll() {
    // Return erases from the active list, so the loop needs a copy to walk.
    ObjectList handedOut = _activeItemsList;
    for (auto& ref : handedOut) Return(ref.Get());
}

bool Pool::Remove(Engine::GameObject* clone) {
    // Leaving this list first makes a nested Remove of the same clone return false, so it is not
    // destroyed twice.
    if (!clone || !EraseFirst(_allItemsList, clone)) return false;
    // Moves an active clone to the inactive list and notifies it; a waiting one is unaffected.
    // Either way the next line finds it there.
    Return(clone);
    EraseFirst(_inactiveItemsList, clone);
    world().Destroy(clone);
    return true;
}

void Pool::RemoveAll() {
    // Copied because Remove shrinks the original during the loop.
    ObjectList all = _allItemsList;
    for (auto& ref : all) Remove(ref.Get());
}

}  // namespace Zarvik
