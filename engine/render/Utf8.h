#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at text[index] and moves index past it. Malformed or truncated
// sequences and overlong forms give U+FFFD and consume one byte, so decoding always advances.
char32_t NextCodepoint(std::string_view text, std::size_t& index);

}  // namespace Engine
