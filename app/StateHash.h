#pragma once

#include <cstdint>
#include <string>

namespace Vorn {

// A fingerprint of where a run stands: every racer's position and stack, the saved money and
// level. Positions go in by their exact bits, so one build gives one hash for one run.
class StateHash {
public:
    static std::uint64_t OfRun();
    // "replay hash: " and 16 hex digits.
    static std::string Line(std::uint64_t hash);
    // The hash as 16 hex digits.
    static std::string Text(std::uint64_t hash);

private:
    void Add(std::uint32_t word);
    std::uint64_t _value = 14695981039346656037ull;  // FNV-1a 64 offset basis
};

}  // namespace Vorn
