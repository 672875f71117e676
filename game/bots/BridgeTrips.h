#pragma once

#include "engine/core/Object.h"
#include "game/race/BlockType.h"

#include <limits>
#include <vector>

namespace Vorn {

class Bridge;

// What a racer's trips up the bridges of its island came to. With few blocks of a colour, two
// racers sharing a bridge can each take over the other's steps for ever; a trip that ends
// with no fewer steps left to build than the best trip before on that bridge counts as
// failed. Not just the last trip: among three traders a trip often beats the one before
// and never the best.
class BridgeTrips {
public:
    // The steps of `bridge` as a racer of `type` sees them.
    struct StepCount {
        int own = 0, empty = 0, others = 0;
    };
    static StepCount CountSteps(const Bridge& bridge, BlockType type);
    // Steps a racer of `type` still has to build: the empty ones and those another colour holds.
    static int StepsToBuild(const Bridge& bridge, BlockType type) {
        StepCount steps = CountSteps(bridge, type);
        return steps.empty + steps.others;
    }
    static int StepsOfOthers(const Bridge& bridge, BlockType type) { return CountSteps(bridge, type).others; }

    void NoteTripEnded(Bridge& bridge, int stepsLeft);
    int Failed(const Bridge& bridge) const;
    void Clear() { _trips.clear(); }

private:
    struct Trips {
        Engine::Ref<Bridge> bridge;
        int fewestLeft = std::numeric_limits<int>::max();
        int failed = 0;
    };
    std::vector<Trips> _trips;
};

}  // namespace Vorn
