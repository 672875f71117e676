#pragma once

#include "game/race/BlockType.h"

#include <vector>

namespace Vorn {

class Block;
class Bridge;
class Island;

// The two decisions a bot makes, shared with the autoplay pilot so it plays like a bot.
class BotChoices {
public:
    // Blocks of the island's spawner that are `type` or grey now, in spawn order.
    static std::vector<Block*> CandidateBlocks(const Island& island, BlockType type);
    // The first listed block still lying ready; list order only, distance plays no part.
    static Block* FirstReady(const std::vector<Block*>& blocks);
    // The same, passing over blocks others are already going for while another is ready: bots
    // sharing a colour would otherwise all chase one block as a pack.
    static Block* FirstReady(const std::vector<Block*>& blocks, const std::vector<const Block*>& passOver);
    // The island's bridges best first: most steps already in `type`, then most empty steps,
    // then a random key 0…9 per bridge; stable.
    static std::vector<Bridge*> RankBridges(const Island& island, BlockType type);
};

}  // namespace Vorn
