/*
 * Builds an image's smaller mipmap levels on the CPU, reading each from the level before it. Input
 * and levels are tightly packed rows of four bytes per texel.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace Engine {

std::vector<MipChain::Level> MipChain::Below(const std::uint8_t* rgba, glm::ivec2 size) {
    std::vector<Level> levels;
    // Runs until both sides are 1, halving and rounding down but not below 1: 5x3 gives 2x1, then
    // 1x1.
    for (glm::ivec2 aboveSize = size; aboveSize.x > 1 || aboveSize.y > 1; aboveSize = levels.back().size) {
        const std::uint8_t* above = levels.empty() ? rgba : levels.back().rgba.data();
        Level level{glm::max(aboveSize / 2, glm::ivec2(1)), {}};
        level.rgba.resize(static_cast<std::size_t>(level.size.x * level.size.y * 4));
        for (int y = 0; y < level.size.y; ++y) {
            // A 1-wide side repeats its texel; an odd side drops its last, as a 2x2 box does.
            const int y0 = std::min(2 * y, aboveSize.y - 1), y1 = std::min(2 * y + 1, aboveSize.y - 1);
            for (int x = 0; x < level.size.x; ++x) {
                const int x0 = std::min(2 * x, aboveSize.x - 1), x1 = std::min(2 * x + 1, aboveSize.x - 1);
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int tx, int ty) { return static_cast<int>(above[(ty * aboveSize.x + tx) * 4 + c]); };
                    const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    // Adding 2 rounds to the nearest value: texels 0, 0, 1, 1 give (2 + 2) / 4 =
                    // 1. Four times 255 gives 1022 / 4 = 255, so the byte cannot overflow.
                    level.rgba[static_cast<std::size_t>((y * level.size.x + x) * 4 + c)] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace Engine
