#include "engine/core/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Engine {

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)

std::string FloatText::Shortest(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

bool FloatText::Parse(std::string_view text, float& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

#else

std::string FloatText::Shortest(float value) {
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {  // nine significant digits always read back
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

bool FloatText::Parse(std::string_view text, float& value) {
    // Only what from_chars takes: no leading space or plus sign, no hexadecimal.
    if (text.empty() || text.size() > 64 || text[0] == ' ' || text[0] == '+') return false;
    for (char c : text)
        if (c == 'x' || c == 'X') return false;
    std::string copy(text);
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

#endif

}  // namespace Engine
