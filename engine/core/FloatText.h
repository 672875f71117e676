#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Floats as text that reads back to the same bits, the same on every standard library the
// game is built with (the browser's lacks floating-point <charconv>).
struct FloatText {
    // The shortest text that reads back as exactly `value`.
    static std::string Shortest(float value);
    // The whole of `text` as one float; false for anything else.
    static bool Parse(std::string_view text, float& value);
};

}  // namespace Engine
