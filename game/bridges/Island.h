#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Vorn {

class BlockSpawner;
class Bridge;

// One platform of the course: its spawner, the bridges leaving it, the island after it.
class Island : public Engine::Component {
public:
    Engine::Ref<Island> nextIsland;  // empty on the last island

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;

    Vorn::BlockSpawner* BlockSpawner() const;
    const std::vector<Engine::Ref<Bridge>>& Bridges() const { return _bridges; }
    Island* NextIsland() const { return nextIsland.Get(); }

private:
    Engine::Ref<Vorn::BlockSpawner> _blockSpawner;
    std::vector<Engine::Ref<Bridge>> _bridges;
};

}  // namespace Vorn
