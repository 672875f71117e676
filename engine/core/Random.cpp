/*
 * Maps draws from one shared engine, seeded with a fixed default, to ranges and sphere points, and
 * saves or restores that engine as text. Each draw advances the same state, so call order affects
 * results.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <sstream>

namespace Engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(12345);
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Own mapping instead of uniform_int_distribution: its output differs between standard libraries.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Range(3, 7) has span 4, so a raw draw of 10 gives 3 + 10 % 4 = 5.
    return min + static_cast<int>(Engine()() % span);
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

// The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5.
Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace Engine

namespace Engine {

std::string Random::State() {
    std::ostringstream out;
    out << Engine();
    return out.str();
}

bool Random::SetState(const std::string& state) {
    std::istringstream in(state);
    std::mt19937_64 read;
    in >> read;
    if (in.fail() || !(in >> std::ws).eof()) return false;
    Engine() = read;
    return true;
}

}  // namespace Engine
