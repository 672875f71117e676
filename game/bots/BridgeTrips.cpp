#include "game/bots/BridgeTrips.h"

#include "game/blocks/Block.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"

#include <algorithm>

namespace Vorn {

int BridgeTrips::StepsToBuild(const Bridge& bridge, BlockType type) {
    int n = 0;
    for (const auto& ref : bridge.BridgeParts()) {
        BridgePart* part = ref.Get();
        Block* block = part ? part->Block() : nullptr;
        if (part && (!block || block->CurrentBlockType() != type)) ++n;
    }
    return n;
}

int BridgeTrips::StepsOfOthers(const Bridge& bridge, BlockType type) {
    int n = 0;
    for (const auto& ref : bridge.BridgeParts()) {
        BridgePart* part = ref.Get();
        Block* block = part ? part->Block() : nullptr;
        if (block && block->CurrentBlockType() != type) ++n;
    }
    return n;
}

void BridgeTrips::NoteTripEnded(Bridge& bridge, int stepsLeft) {
    auto it = std::find_if(_trips.begin(), _trips.end(), [&](const Trips& t) { return t.bridge.Get() == &bridge; });
    if (it == _trips.end()) it = _trips.insert(_trips.end(), Trips{&bridge});
    if (stepsLeft >= it->fewestLeft) ++it->failed;
    it->fewestLeft = std::min(it->fewestLeft, stepsLeft);
}

int BridgeTrips::Failed(const Bridge& bridge) const {
    for (const Trips& t : _trips)
        if (t.bridge.Get() == &bridge) return t.failed;
    return 0;
}

}  // namespace Vorn
