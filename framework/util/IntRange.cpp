/*
 * Draws integers through RangeInclusive, so max itself can come up.
 */
#include "framework/util/IntRange.h"

#include "engine/core/Random.h"

namespace Zarvik {

int IntRange::Random(int min, int max) { return Engine::Random::RangeInclusive(min, max); }

}  // namespace Zarvik
