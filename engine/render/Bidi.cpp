#include "engine/render/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace Engine {

std::vector<std::uint8_t> BidiLevels(std::u32string_view line) {
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<std::uint8_t> result(line.size(), 0);
    if (line.empty()) return result;
    const auto* text = reinterpret_cast<const FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(text, length, types.data());
    fribidi_get_bracket_types(text, length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return result;
    // With no map to fill this only applies L1: trailing spaces fall back to the paragraph's level.
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction, levels.data(), nullptr,
                             nullptr) == 0)
        return result;
    std::transform(levels.begin(), levels.end(), result.begin(),
                   [](FriBidiLevel level) { return static_cast<std::uint8_t>(level); });
    return result;
}

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels) {
    std::vector<std::size_t> order(levels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (levels.empty()) return order;
    const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
    const int highest = *high;
    const int lowestOdd = *low % 2 == 1 ? *low : *low + 1;
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && levels[order[end]] >= level) ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return order;
}

}  // namespace Engine
