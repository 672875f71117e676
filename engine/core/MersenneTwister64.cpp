#include "engine/core/MersenneTwister64.h"

#include <charconv>

namespace Engine {
namespace {

constexpr int kShift = 156;
constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ull;
constexpr std::uint64_t kLowerMask = (std::uint64_t{1} << 31) - 1;
constexpr std::uint64_t kUpperMask = ~kLowerMask;

}  // namespace

void MersenneTwister64::Seed(std::uint64_t seed) {
    _words[0] = seed;
    for (int i = 1; i < kWords; ++i)
        _words[i] = 6364136223846793005ull * (_words[i - 1] ^ (_words[i - 1] >> 62)) + static_cast<std::uint64_t>(i);
    _next = kWords;
}

void MersenneTwister64::Twist() {
    for (int i = 0; i < kWords; ++i) {
        const std::uint64_t y = (_words[i] & kUpperMask) | (_words[(i + 1) % kWords] & kLowerMask);
        _words[i] = _words[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
    }
    _next = 0;
}

std::uint64_t MersenneTwister64::operator()() {
    if (_next >= kWords) Twist();
    std::uint64_t y = _words[_next++];
    y ^= (y >> 29) & 0x5555555555555555ull;
    y ^= (y << 17) & 0x71d67fffeda60000ull;
    y ^= (y << 37) & 0xfff7eee000000000ull;
    return y ^ (y >> 43);
}

std::string MersenneTwister64::Text() const {
    std::string text;
    text.reserve(kWords * 21);
    for (std::uint64_t word : _words) text += std::to_string(word) + ' ';
    return text + std::to_string(_next);
}

std::optional<MersenneTwister64> MersenneTwister64::FromText(const std::string& text) {
    MersenneTwister64 read;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    auto number = [&](std::uint64_t& value) {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\t')) ++at;
        auto [past, error] = std::from_chars(at, end, value);
        if (error != std::errc() || past == at) return false;
        at = past;
        return true;
    };
    for (std::uint64_t& word : read._words)
        if (!number(word)) return std::nullopt;
    std::uint64_t next = 0;
    if (!number(next) || next > static_cast<std::uint64_t>(kWords)) return std::nullopt;
    read._next = static_cast<int>(next);
    while (at < end && (*at == ' ' || *at == '\n' || *at == '\t')) ++at;
    if (at != end) return std::nullopt;
    return read;
}

}  // namespace Engine
