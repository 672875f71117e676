#pragma once

namespace Zarvik {

struct FloatRange {
    float Min = 0;
    float Max = 0;

    FloatRange() = default;
    FloatRange(float min, float max) : Min(min), Max(max) {}

    // Uniform in [Min, Max], both ends included.
    float GetRandom() const { return Random(Min, Max); }
    static float Random(float min, float max);

    static bool IsEqual(float a, float b, float tolerance);
    static bool IsGreater(float a, float b) { return a > b; }
    static bool IsLess(float a, float b) { return a < b; }
    // [Min, Max] with a tolerance of 0.000001 at both ends.
    bool Contains(float value) const;
};

}  // namespace Zarvik
