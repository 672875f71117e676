#pragma once

#include "engine/core/Math.h"
#include "framework/util/Color32.h"

#include <string>
#include <string_view>

namespace Zarvik {

class ColorExtensions {
public:
    static void SetAlpha(Engine::Color& color, float alpha) { color.a = alpha; }
    static Engine::Color GetWithAlpha(Engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
    // "RRGGBB", upper case; channels clamped to 0…1 and rounded to bytes, halves to even.
    static std::string ToHex(const Engine::Color& color);
    static std::string ToHex(const Color32& color);
    // "#RRGGBB", "0xRRGGBBAA" and the like. Throws std::invalid_argument for a digit that is
    // not hexadecimal and std::out_of_range for fewer than six digits.
    static Color32 ToColor(std::string_view text);
};

}  // namespace Zarvik
