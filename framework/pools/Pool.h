#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/pools/IPool.h"

#include <string>
#include <vector>

namespace Zarvik {

// Owns the clones of one template, as children of its own object. Waiting clones are
// inactive; the most recently returned one is handed out first.
class Pool : public Engine::Component, public IPool {
public:
    // A pool on a new root object of the active scene, already topped up.
    static Pool* Create(Engine::GameObject& prefab, int initialCount, std::string name);

    Engine::GameObject* Prefab() const { return _template.Get(); }

    using IPool::Get;
    Engine::GameObject* Get() override;
    bool Return(Engine::GameObject* clone) override;
    void ReturnAll() override;
    bool Remove(Engine::GameObject* clone) override;
    void RemoveAll() override;

    // Clones this pool made and has not removed, in creation order.
    const std::vector<Engine::Ref<Engine::GameObject>>& AllItems() const { return _allItemsList; }
    const std::vector<Engine::Ref<Engine::GameObject>>& ActiveItems() const { return _activeItemsList; }
    const std::vector<Engine::Ref<Engine::GameObject>>& InactiveItems() const { return _inactiveItemsList; }

    void OnCreate() override;
    void Serialize(Engine::Archive& a) override;

private:
    void TopUp();
    Engine::GameObject* MakeClone(bool active);

    Engine::Ref<Engine::GameObject> _template;
    int _initialCount = 0;
    std::vector<Engine::Ref<Engine::GameObject>> _allItemsList;
    std::vector<Engine::Ref<Engine::GameObject>> _activeItemsList;
    std::vector<Engine::Ref<Engine::GameObject>> _inactiveItemsList;
};

}  // namespace Zarvik
