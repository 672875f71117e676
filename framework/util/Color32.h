#pragma once

#include <cstdint>

namespace Zarvik {

// A colour with one byte per channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Zarvik
