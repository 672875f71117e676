#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// The 64-bit Mersenne twister of the C++ standard (the same numbers as std::mt19937_64), with
// its state written as text the one way the desktop's standard library writes it: the 312
// words, then the index of the next. Standard libraries each write their own way, and a
// recording made on one must replay on another.
class MersenneTwister64 {
public:
    explicit MersenneTwister64(std::uint64_t seed = 5489u) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t operator()();

    std::string Text() const;
    // Nothing for text that is not a whole state.
    static std::optional<MersenneTwister64> FromText(const std::string& text);

private:
    static constexpr int kWords = 312;
    void Twist();

    std::array<std::uint64_t, kWords> _words{};
    int _next = kWords;
};

}  // namespace Engine
