/*
 * Draws random floats and tests membership with a little slack at the ends.
 */
#include "framework/util/FloatRange.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Zarvik {

namespace {
constexpr float EndTolerance = 0.000001f;
}

float FloatRange::Random(float min, float max) { return Engine::Random::Range(min, max); }

// The comparison is strict, so a tolerance of 0 matches nothing, not even equal values.
bool FloatRange::IsEqual(float a, float b, float tolerance) { return std::abs(a - b) < tolerance; }

bool FloatRange::Contains(float value) const {
    return (value < Max || IsEqual(value, Max, EndTolerance)) && (value > Min || IsEqual(value, Min, EndTolerance));
}

}  // namespace Zarvik
