/*
 * Picks what a bot goes for next: the blocks it may collect, the first of them that is ready, and
 * the order of bridges to try. Bot::CollectingBlocks takes the candidates once per run and asks
 * FirstReady again for each target, so readiness is tested there and not in CandidateBlocks.
 */
#include "game/bots/BotChoices.h"

#include "engine/core/Random.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockSpawner.h"
#include "game/bots/BridgeTrips.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"

#include <algorithm>

namespace Vorn {

std::vector<Block*> BotChoices::CandidateBlocks(const Island& island, BlockType type) {
    std::vector<Block*> out;
    BlockSpawner* spawner = island.BlockSpawner();
    if (!spawner) return out;
    for (const auto& ref : spawner->Blocks()) {
        Block* block = ref.Get();
        if (block && (block->CurrentBlockType() == type || block->CurrentBlockType() == BlockType::Default))
            out.push_back(block);
    }
    return out;
}

Block* BotChoices::FirstReady(const std::vector<Block*>& blocks) {
    for (Block* block : blocks)
        if (Engine::Ref<Block>(block) && block->InteractEnabled()) return block;
    return nullptr;
}

Block* BotChoices::FirstReady(const std::vector<Block*>& blocks, const std::vector<const Block*>& passOver) {
    for (Block* block : blocks)
        if (Engine::Ref<Block>(block) && block->InteractEnabled() &&
            std::find(passOver.begin(), passOver.end(), block) == passOver.end())
            return block;
    // Others are after every ready block, so share one rather than stand idle. Null from here
    // means none is ready, which ends the bot's collecting.
    return FirstReady(blocks);
}

std::vector<Bridge*> BotChoices::RankBridges(const Island& island, BlockType type) {
    struct Ranked {
        Bridge* bridge;
        int own, empty, key;
    };
    std::vector<Ranked> ranked;
    for (const auto& ref : island.Bridges()) {
        Bridge* bridge = ref.Get();
        if (!bridge) continue;
        BridgeTrips::StepCount steps = BridgeTrips::CountSteps(*bridge, type);
        // Drawn once per bridge, before the sort: a draw inside the comparison would leave it
        // without a consistent order.
        Ranked r{bridge, steps.own, steps.empty, Engine::Random::Range(0, 10)};
        ranked.push_back(r);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        // Own 3, empty 2 goes before own 1, empty 9.
        if (a.own != b.own) return a.own > b.own;
        if (a.empty != b.empty) return a.empty > b.empty;
        return a.key < b.key;
    });
    std::vector<Bridge*> out;
    for (const Ranked& r : ranked) out.push_back(r.bridge);
    return out;
}

}  // namespace Vorn
