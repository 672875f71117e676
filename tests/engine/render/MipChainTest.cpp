/*
 * Checks the sizes and the averaged texels of the smaller levels that MipChain builds from an RGBA
 * image with four bytes per texel. The results run from the largest level down and leave out the
 * image itself.
 */
#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct SizeCase {
    glm::ivec2 image;
    std::vector<glm::ivec2> levels;
};

// Each side halves on its own, rounding down but never below 1: 3x5 gives 1x2, then 1x1. A 1x1
// image has nothing below it.
TEST(MipChainTest, HalvesEachSideDownToOneTexel) {
    const SizeCase cases[] = {
        {{1, 1}, {}},
        {{4, 4}, {{2, 2}, {1, 1}}},
        {{8, 2}, {{4, 1}, {2, 1}, {1, 1}}},
        {{3, 5}, {{1, 2}, {1, 1}}},
    };
    for (const SizeCase& c : cases) {
        const std::vector<std::uint8_t> image(static_cast<std::size_t>(c.image.x * c.image.y * 4), 7);
        const auto levels = MipChain::Below(image.data(), c.image);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.image.x << "x" << c.image.y;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].size, c.levels[i]);
            EXPECT_EQ(levels[i].rgba, std::vector<std::uint8_t>(levels[i].rgba.size(), 7)) << "a flat image stays flat";
        }
    }
}

TEST(MipChainTest, AveragesEachChannelOverItsBox) {
    // 2x2: per channel 0, 10, 20, 31 average to 15.25, rounded to 15; alpha 255 stays.
    const std::vector<std::uint8_t> square = {0, 100, 1, 255, 10, 100, 2, 255, 20, 100, 3, 255, 31, 101, 4, 255};
    const auto fromSquare = MipChain::Below(square.data(), {2, 2});
    ASSERT_EQ(fromSquare.size(), 1u);
    // Halves round up: the third channel averages 1, 2, 3 and 4 to 2.5, stored as 3, while the
    // second's 100.25 drops to 100.
    EXPECT_EQ(fromSquare[0].rgba, (std::vector<std::uint8_t>{15, 100, 3, 255}));

    // 2x1: the single row is its own neighbour.
    const std::vector<std::uint8_t> row = {0, 0, 0, 0, 200, 100, 50, 255};
    const auto fromRow = MipChain::Below(row.data(), {2, 1});
    ASSERT_EQ(fromRow.size(), 1u);
    // Alpha averages 0 and 255 to 127.5, which rounds up to 128.
    EXPECT_EQ(fromRow[0].rgba, (std::vector<std::uint8_t>{100, 50, 25, 128}));
}

}  // namespace
}  // namespace Engine
