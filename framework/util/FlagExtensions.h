#pragma once

#include <concepts>

namespace Zarvik {

class FlagExtensions {
public:
    // All bits of `flags` set in `value`; no flags at all always match.
    template <std::integral T> static bool HasFlag(T value, T flags) { return (value & flags) == flags; }
};

}  // namespace Zarvik
