#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

// Whether c belongs to the grapheme before it: combining marks, joiners, variation
// selectors, skin tones, emoji tags, the keycap.
bool ExtendsGrapheme(char32_t c);
// Whether c shows as a colour picture unless asked otherwise.
bool PrefersEmoji(char32_t c);

// Byte offsets just past each grapheme of UTF-8 text: where it may be cut. A joiner (ZWJ)
// binds the next code point too, and regional indicators pair up into flags.
std::vector<std::size_t> GraphemeEnds(std::string_view text);

}  // namespace Engine
