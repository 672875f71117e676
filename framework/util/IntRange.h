#pragma once

namespace Zarvik {

struct IntRange {
    int Min = 0;
    int Max = 0;

    IntRange() = default;
    IntRange(int min, int max) : Min(min), Max(max) {}

    // Uniform in [Min, Max], both ends included.
    int GetRandom() const { return Random(Min, Max); }
    static int Random(int min, int max);
    bool Contains(int value) const { return Min <= value && value <= Max; }
};

}  // namespace Zarvik
