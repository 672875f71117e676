#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/pools/IPoolsManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Zarvik {

class Pool;

// Builds one root pool object per listed template on creation and finds them by the
// type name each template's ITypedElement gives. Its own object must have no children.
class PoolsManager : public Engine::Component, public IPoolsManager {
public:
    std::vector<Engine::Ref<Engine::GameObject>>& Templates() { return _templates; }
    void SetInitialCountPerType(int count) { _initialCountPerType = count; }

    std::vector<std::string> AvailableTypes() const override;
    using IPoolsManager::Get;
    Engine::GameObject* Get(const std::string& typeAsString) override;
    Engine::GameObject* GetPrefab(const std::string& typeAsString) const override;
    bool Remove(Engine::GameObject* clone) override;
    void RemoveAll() override;
    bool Return(Engine::GameObject* clone) override;
    void ReturnAll() override;

    void OnCreate() override;
    void Serialize(Engine::Archive& a) override;

private:
    Pool* Find(const std::string& typeAsString) const;
    Pool& FindOrThrow(const std::string& typeAsString) const;
    Pool* PoolOf(Engine::GameObject* clone) const;

    std::vector<Engine::Ref<Engine::GameObject>> _templates;
    int _initialCountPerType = 4;
    // Kept in registration order, which AvailableTypes and the *All operations follow.
    std::vector<std::pair<std::string, Engine::Ref<Pool>>> _pools;
};

}  // namespace Zarvik
