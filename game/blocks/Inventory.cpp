#include "game/blocks/Inventory.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/blocks/Block.h"
#include "game/race/RaceContext.h"

namespace Vorn {

using namespace Engine;

void Inventory::Serialize(Archive& a) {
    a("container", container)("verticalOffset", verticalOffset)("blockPrefab", blockPrefab);
}

void Inventory::OnBeforeFirstFrame() {
    if (RaceContext* race = RaceContext::Of(world())) {
        Ref<Inventory> self(this);
        race->OnFinished.Add([self] {
            if (self) self->OnCharacterFinished();
        });
    }
}

Transform* Inventory::Container() const {
    GameObject* c = container.Get();
    return c ? &c->transform() : &transform();
}

Vec3 Inventory::SlotPosition(int index) const { return {0, verticalOffset * static_cast<float>(index), 0}; }

void Inventory::AddBlock(Block& block) {
    blocks.emplace_back(&block);
    block.DisableInteract();
    block.transform().SetParent(Container(), true);
    // The block is already in the list, so its slot is count - 1: the third block goes to index 2,
    // at height 1.0 with an offset of 0.5.
    block.JumpToLocalPosition(SlotPosition(blocksCount() - 1));
    ++_totalCollectedBlocksCount;
    OnAddBlock.Invoke();
}

Block* Inventory::GetLastBlock() {
    Block* top = blocks.empty() ? nullptr : blocks.back().Get();
    if (!blocks.empty()) blocks.pop_back();
    OnRemoveBlock.Invoke();
    return top;
}

void Inventory::SpawnBlocks(BlockType blockType, int count) {
    Block* prefab = blockPrefab.Get();
    if (!prefab && count > 0)
        Log::Error("Inventory on '{}' has no block template; no block is made", gameObject().name());
    for (int i = 0; prefab && i < count; ++i) {
        Block* block = world().Instantiate(*prefab, Container());
        if (!block) break;
        block->DisableInteract();
        // Clones may not respawn, so RemoveBlocks destroys them while collected blocks return to
        // their spawn points.
        block->Setup(false, blockType);
        blocks.emplace_back(block);
        block->transform().SetLocalPosition(SlotPosition(blocksCount() - 1));
        block->transform().SetLocalRotation(QuatIdentity());
    }
    OnAddBlock.Invoke();
}

void Inventory::RemoveBlocks(int count) {
    // A count above the stack's size just empties it.
    for (int i = 0; i < count && !blocks.empty(); ++i) {
        Ref<Block> top = blocks.back();
        blocks.pop_back();
        if (top) top->Respawn();
    }
    OnRemoveBlock.Invoke();
}

void Inventory::DropAllBlocks() {
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        Block* block = it->Get();
        if (!block) continue;
        block->transform().SetParent(nullptr, true);
        // Collider first: the body only exists, and takes the push, while its collider is on.
        block->EnableInteract();
        block->EnablePhysics();
        // Grey is only the current colour; a later Respawn restores the one given in Setup.
        block->ChangeBlockType(BlockType::Default);
    }
    blocks.clear();
    OnRemoveBlock.Invoke();
}

void Inventory::OnCharacterFinished() {
    // The blocks are hidden but stay in the list, so the count still stands after the finish.
    for (auto& block : blocks)
        if (block) block->gameObject().SetActive(false);
}

}  // namespace Vorn
