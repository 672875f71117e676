#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/race/BlockType.h"

#include <vector>

namespace Vorn {

class Block;

// Puts one block on each spawn point of its island when created, colours dealt in order
// from `spawnableTypes` over randomly shuffled points.
class BlockSpawner : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> spawnPoints;
    Engine::Ref<Block> blockPrefab;
    std::vector<BlockType> spawnableTypes;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;

    // Every block this spawner made, in creation order.
    const std::vector<Engine::Ref<Block>>& Blocks() const { return _blocks; }
    // Fills spawnPoints with every active object below the spawner.
    void GetPoints();

private:
    std::vector<Engine::Ref<Block>> _blocks;
};

}  // namespace Vorn
