/*
 * Checks the conversion between colours and hex text in both directions, and the alpha helpers.
 */
#include "framework/util/ColorExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Zarvik;

TEST(ColorExtensionsTest, ParsesHexWithOrWithoutPrefixAndAlpha) {
    struct Case {
        const char* text;
        Color32 expected;
    } cases[] =
        {
            {"#FF8000", {255, 128, 0, 255}},      {"0xFF800080", {255, 128, 0, 128}},
            {"ff8000", {255, 128, 0, 255}},       {"#12345678", {0x12, 0x34, 0x56, 0x78}},
            {"1234567", {0x12, 0x34, 0x56, 255}},  // not 8 long: alpha stays opaque
        };
    for (const Case& c : cases) EXPECT_EQ(ColorExtensions::ToColor(c.text), c.expected) << c.text;
}

TEST(ColorExtensionsTest, BadTextThrows) {
    EXPECT_THROW(ColorExtensions::ToColor("#FF80"), std::out_of_range);
    EXPECT_THROW(ColorExtensions::ToColor("#GG8000"), std::invalid_argument);
    // The second pair is a space and an 8, which number parsers that skip leading blanks would
    // accept as 8.
    EXPECT_THROW(ColorExtensions::ToColor("#FF 800"), std::invalid_argument);
}

TEST(ColorExtensionsTest, WritesUpperCaseHexRoundingHalvesToEven) {
    // 0.5 * 255 is 127.5 and becomes 128, or 80 in hex.
    EXPECT_EQ(ColorExtensions::ToHex(Engine::Color{1, 0.5f, 0, 1}), "FF8000");
    // Channels are limited to 0..1 first, so 2 gives FF and -1 gives 00; 25.5 becomes 26, or 1A.
    // Alpha is not written.
    EXPECT_EQ(ColorExtensions::ToHex(Engine::Color{2, -1, 0.1f, 0}), "FF001A");
    EXPECT_EQ(ColorExtensions::ToHex(Color32{10, 171, 255, 0}), "0AABFF");
}

TEST(ColorExtensionsTest, AlphaHelpers) {
    Engine::Color c{0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(ColorExtensions::GetWithAlpha(c, 0.5f), (Engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    // GetWithAlpha returns a changed copy, whereas SetAlpha below changes its argument.
    EXPECT_EQ(c.a, 1);
    ColorExtensions::SetAlpha(c, 0);
    EXPECT_EQ(c.a, 0);
}
