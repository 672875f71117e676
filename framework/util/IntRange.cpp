#include "framework/util/IntRange.h"

#include "engine/core/Random.h"

#include <limits>

namespace Zarvik {

int IntRange::Random(int min, int max) {
    if (min >= max) return min;
    // The shared generator excludes its upper bound; at the top of the int range there is
    // no max + 1 to ask for, so draw from one lower and shift.
    if (max == std::numeric_limits<int>::max()) return Engine::Random::Range(min - 1, max) + 1;
    return Engine::Random::Range(min, max + 1);
}

}  // namespace Zarvik
