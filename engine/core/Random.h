#pragma once

#include "engine/core/Math.h"
#include "engine/core/MersenneTwister64.h"

#include <cstdint>
#include <string>

namespace Engine {

// The one shared generator: every draw in the game goes through it, so a seed repeats a run.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // [min, max): the upper bound is never drawn; returns min when max <= min.
    static int Range(int min, int max);
    // [min, max]: both ends can be drawn, the whole int range too; returns min when max <= min.
    // The same draw as Range(min, max + 1) wherever that exists.
    static int RangeInclusive(int min, int max);
    // [min, max]: both ends can be drawn.
    static float Range(float min, float max);
    static float Value() { return Range(0.0f, 1.0f); }
    static Vec3 OnUnitSphere();
    static Vec3 InsideUnitSphere();
    // The generator's whole state as text, and back: a run resumed from it draws what the
    // original went on to draw. False (and nothing changed) for text that is not a state.
    static std::string State();
    static bool SetState(const std::string& state);

private:
    static MersenneTwister64& Engine();
    static int Draw(std::int64_t min, std::uint64_t span);
};

}  // namespace Engine
