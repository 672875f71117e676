#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/race/BlockType.h"

#include <vector>

namespace Vorn {

class Block;

// A racer's carried stack. Slot k from the bottom sits at (0, k × verticalOffset, 0) in
// `container`; blocks only leave from the top. One event per operation, whatever its size.
class Inventory : public Engine::Component {
public:
    Engine::Event<> OnAddBlock;
    Engine::Event<> OnRemoveBlock;
    Engine::Ref<Engine::GameObject> container;
    float verticalOffset = 0.5f;
    Engine::Ref<Block> blockPrefab;  // cloned for blocks made by gates

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;

    void AddBlock(Block& block);
    // Pops the top block untouched. The stack must not be empty.
    Block* GetLastBlock();
    void SpawnBlocks(BlockType blockType, int count);
    void RemoveBlocks(int count);
    void DropAllBlocks();

    int blocksCount() const { return static_cast<int>(blocks.size()); }
    int TotalCollectedBlocksCount() const { return _totalCollectedBlocksCount; }
    // Bottom first.
    const std::vector<Engine::Ref<Block>>& Blocks() const { return blocks; }

private:
    void OnCharacterFinished();
    Engine::Transform* Container() const;
    Engine::Vec3 SlotPosition(int index) const;

    std::vector<Engine::Ref<Block>> blocks;
    int _totalCollectedBlocksCount = 0;
};

}  // namespace Vorn
