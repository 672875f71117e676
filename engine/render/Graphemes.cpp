#include "engine/render/Graphemes.h"

#include "engine/render/Utf8.h"

#include <hb.h>

namespace Engine {

namespace {
constexpr char32_t kZeroWidthJoiner = 0x200D;
bool RegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
}  // namespace

bool ExtendsGrapheme(char32_t c) {
    if (c == kZeroWidthJoiner || c == 0x20E3 || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
        (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
        default: return false;
    }
}

bool PrefersEmoji(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF && !(c >= 0x1F100 && c <= 0x1F1E5)) || (c >= 0x231A && c <= 0x231B) ||
           (c >= 0x23E9 && c <= 0x23F3) || (c >= 0x25FD && c <= 0x25FE) || (c >= 0x2614 && c <= 0x2615) ||
           (c >= 0x2648 && c <= 0x2653) || c == 0x267F || c == 0x2693 || c == 0x26A1 || (c >= 0x26AA && c <= 0x26AB) ||
           (c >= 0x26BD && c <= 0x26BE) || (c >= 0x26C4 && c <= 0x26C5) || c == 0x26CE || c == 0x26D4 || c == 0x26EA ||
           (c >= 0x26F2 && c <= 0x26F5) || c == 0x26FA || c == 0x26FD || c == 0x2705 || (c >= 0x270A && c <= 0x270B) ||
           c == 0x2728 || c == 0x274C || c == 0x274E || (c >= 0x2753 && c <= 0x2755) || c == 0x2757 ||
           (c >= 0x2795 && c <= 0x2797) || c == 0x27B0 || c == 0x27BF || (c >= 0x2B1B && c <= 0x2B1C) || c == 0x2B50 ||
           c == 0x2B55;
}

std::vector<std::size_t> GraphemeEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    char32_t previous = 0;
    int indicators = 0;  // regional indicators in a row so far
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = NextCodepoint(text, i);
        const bool joins = start > 0 && (ExtendsGrapheme(c) || previous == kZeroWidthJoiner ||
                                         (RegionalIndicator(c) && indicators % 2 == 1));
        indicators = RegionalIndicator(c) ? indicators + 1 : 0;
        if (joins && !ends.empty())
            ends.back() = i;
        else
            ends.push_back(i);
        previous = c;
    }
    return ends;
}

}  // namespace Engine
