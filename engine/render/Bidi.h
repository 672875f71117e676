#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// One line's resolved embedding levels (the bidirectional algorithm through rule L1, by
// FriBidi), a level per code point: even runs left to right, odd right to left. The
// paragraph takes the direction of its first strong letter.
std::vector<std::uint8_t> BidiLevels(std::u32string_view line);

// Indices of items at these levels in the order they are drawn, left to right (rule L2:
// from the highest level down to the lowest odd one, every maximal run at or above it is
// reversed).
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels);

}  // namespace Engine
