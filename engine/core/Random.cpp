#include "engine/core/Random.h"

#include <cmath>

namespace Engine {

MersenneTwister64& Random::Engine() {
    static MersenneTwister64 engine(12345);
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().Seed(seed); }

// Own mapping instead of uniform_int_distribution: its output differs between standard libraries.
// The sum is taken in 64 bits: spans over INT_MAX would overflow an int on the way.
int Random::Draw(std::int64_t min, std::uint64_t span) {
    return static_cast<int>(min + static_cast<std::int64_t>(Engine()() % span));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return Draw(min, static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min));
}

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    return Draw(min, static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1);
}

float Random::Range(float min, float max) {
    // Keeps the top 53 bits, which a double holds exactly.
    double unit = static_cast<double>(Engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (max - min) * unit);
}

Vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The radius first, in its own statement: the operands of one expression are drawn in an order
// each compiler chooses (the desktop's took the right one first).
Vec3 Random::InsideUnitSphere() {
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

}  // namespace Engine

namespace Engine {

std::string Random::State() { return Engine().Text(); }

bool Random::SetState(const std::string& state) {
    auto read = MersenneTwister64::FromText(state);
    if (!read) return false;
    Engine() = *read;
    return true;
}

}  // namespace Engine
