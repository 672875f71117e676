/*
 * Decodes one UTF-8 code point at index and moves index past it. index must be below text.size().
 * Malformed input yields the replacement character and advances by one byte, so a loop over the
 * text always ends.
 */
#include "engine/render/Utf8.h"

namespace Engine {

char32_t NextCodepoint(std::string_view text, std::size_t& index) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++index;
        return kReplacementCharacter;
    }
    if (index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++index;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, such as C0 80 for 0, values beyond Unicode's range, and UTF-16
    // surrogates.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++index;
        return kReplacementCharacter;
    }
    index += static_cast<std::size_t>(length);
    return value;
}

}  // namespace Engine
