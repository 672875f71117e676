/*
 * Counts a bridge's steps by who holds them and scores each trip against the best one before it on
 * that bridge. Bot notes a trip when it starts collecting again, and clears the record on moving
 * to the next island.
 */
#include "game/bots/BridgeTrips.h"

#include "game/blocks/Block.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"

#include <algorithm>

namespace Vorn {

BridgeTrips::StepCount BridgeTrips::CountSteps(const Bridge& bridge, BlockType type) {
    StepCount steps;
    for (const auto& ref : bridge.BridgeParts()) {
        BridgePart* part = ref.Get();
        if (!part) continue;
        Block* block = part->Block();
        if (!block)
            ++steps.empty;
        else if (block->CurrentBlockType() == type)
            ++steps.own;
        else
            ++steps.others;
    }
    return steps;
}

void BridgeTrips::NoteTripEnded(Bridge& bridge, int stepsLeft) {
    auto it = std::find_if(_trips.begin(), _trips.end(), [&](const Trips& t) { return t.bridge.Get() == &bridge; });
    if (it == _trips.end()) it = _trips.insert(_trips.end(), Trips{&bridge});
    // A first trip doesn't count as failed, as fewestLeft starts at the largest int. Trips ending
    // with 5, 3, 4 and 3 steps left bring failed to 0, 0, 1 and 2; a gain doesn't reset it.
    if (stepsLeft >= it->fewestLeft) ++it->failed;
    it->fewestLeft = std::min(it->fewestLeft, stepsLeft);
}

int BridgeTrips::Failed(const Bridge& bridge) const {
    for (const Trips& t : _trips)
        if (t.bridge.Get() == &bridge) return t.failed;
    return 0;
}

}  // namespace Vorn
