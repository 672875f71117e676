/*
 * Checks text measuring, layout into quads, and the packing of glyphs into an atlas. MeasureText
 * gives the widths from which the layout test derives where each alignment should start the pen,
 * so a measuring fault can surface there too. Layout turns a UiText into one quad per visible
 * glyph, each with a screen rectangle, a texel rectangle and the atlas it came from. Screen y
 * grows upwards, so top-aligned text has the larger y values.
 */
#include "engine/render/FontLibrary.h"

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Engine {
namespace {

// The test framework builds a new fixture for each test, so no test sees glyphs another one has
// already baked.
class FontLibraryTest : public testing::Test {
protected:
    FontLibrary fonts;
};

// Starts inside out, so the first quad sets both corners. With no quads it stays inverted, and
// callers must check for an empty list first.
struct QuadBounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

QuadBounds BoundsOf(const std::vector<GlyphQuad>& quads) {
    QuadBounds b;
    for (const GlyphQuad& q : quads) {
        b.min = glm::min(b.min, q.min);
        b.max = glm::max(b.max, q.max);
    }
    return b;
}

TEST_F(FontLibraryTest, MeasuresWidthLinearlyInSizeAndLinesInHeight) {
    EXPECT_EQ(fonts.MeasureText("", 24.0f).x, 0.0f);
    const glm::vec2 one = fonts.MeasureText("Level 12", 20.0f);
    const glm::vec2 two = fonts.MeasureText("Level 12", 40.0f);
    EXPECT_GT(one.x, 40.0f);
    EXPECT_NEAR(two.x, 2.0f * one.x, 0.01f);
    EXPECT_NEAR(one.y, fonts.LineHeight(20.0f), 1e-4f);
    EXPECT_GT(fonts.LineHeight(20.0f), 20.0f);  // ascent + descent exceed the em

    const glm::vec2 lines = fonts.MeasureText("Level 12\nGo", 20.0f);
    // The width of several lines is that of the widest, here the first; the height adds one line
    // height per line.
    EXPECT_NEAR(lines.x, one.x, 1e-4f);
    EXPECT_NEAR(lines.y, 2.0f * one.y, 1e-4f);

    EXPECT_GT(fonts.MeasureText("Level 12", 20.0f, FontStyle::Bold).x, one.x);
    EXPECT_GT(fonts.MeasureText("WWW", 20.0f).x, fonts.MeasureText("iii", 20.0f).x);
    // The bytes are UTF-8 for an accented e on both sides of a t, so text beyond ASCII must
    // measure without failing.
    EXPECT_GT(fonts.MeasureText("\xC3\xA9t\xC3\xA9", 20.0f).x, 0.0f);
}

// Compared exactly, not within a tolerance: code that positions things by text width must get the
// same numbers when it runs without a window.
TEST_F(FontLibraryTest, NullRendererMeasuresLikeTheFonts) {
    NullRenderer renderer;
    for (float size : {12.0f, 30.0f, 64.0f})
        EXPECT_EQ(renderer.MeasureText("Coins: 250", size, FontStyle::Bold),
                  fonts.MeasureText("Coins: 250", size, FontStyle::Bold));
}

TEST_F(FontLibraryTest, LaysTextOutInsideItsBoxByAlignment) {
    const glm::vec2 boxPosition(100.0f, 200.0f), boxSize(300.0f, 80.0f);
    const float size = 32.0f;  // a baked size: glyphs land on whole pixels
    const float width = fonts.MeasureText("Play", size).x;
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float expectedLeft;  // pen start
    } cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, boxPosition.x},
        {TextAlign::Centre, TextVerticalAlign::Middle, boxPosition.x + 0.5f * (boxSize.x - width)},
        {TextAlign::Right, TextVerticalAlign::Bottom, boxPosition.x + boxSize.x - width},
    };
    for (const Case& c : cases) {
        UiText text;
        text.text = "Play";
        text.position = boxPosition;
        text.boxSize = boxSize;
        text.pixelSize = size;
        text.align = c.align;
        text.verticalAlign = c.vertical;
        std::vector<GlyphQuad> quads;
        fonts.Layout(text, quads);
        ASSERT_EQ(quads.size(), 4u);
        const QuadBounds ink = BoundsOf(quads);
        // Ink starts within a side bearing of the pen and stays inside the box.
        EXPECT_NEAR(ink.min.x, c.expectedLeft, 4.0f);
        EXPECT_LE(ink.max.x, c.expectedLeft + width + 1.0f);
        EXPECT_GE(ink.min.y, boxPosition.y - 1.0f);
        EXPECT_LE(ink.max.y, boxPosition.y + boxSize.y + 1.0f);
        // The limits leave room for the gap between a line's edge and its ink. The box spans y 200
        // to 280, so top text must reach above 268, bottom text must start below 212, and middle
        // text must centre within 6 of 240.
        if (c.vertical == TextVerticalAlign::Top) {
            EXPECT_GT(ink.max.y, boxPosition.y + boxSize.y - 12.0f);
        } else if (c.vertical == TextVerticalAlign::Bottom) {
            EXPECT_LT(ink.min.y, boxPosition.y + 12.0f);
        } else {
            EXPECT_NEAR(0.5f * (ink.min.y + ink.max.y), boxPosition.y + 0.5f * boxSize.y, 6.0f);
        }
        for (const GlyphQuad& q : quads) {
            // At a baked size one texel covers one pixel, so the sizes match exactly and need no
            // tolerance.
            EXPECT_EQ(q.max - q.min, glm::vec2(q.texelMax - q.texelMin)) << "drawn at the baked size";
            EXPECT_EQ(q.atlas->BakedSize(), size);
        }
    }
}

TEST_F(FontLibraryTest, ScalesGlyphsFromTheBakedSize) {
    UiText text;
    text.text = "H";
    text.pixelSize = 30.0f;
    EXPECT_EQ(FontLibrary::BakedSize(30.0f), 32.0f);
    std::vector<GlyphQuad> quads;
    fonts.Layout(text, quads);
    ASSERT_EQ(quads.size(), 1u);
    const glm::vec2 drawn = quads[0].max - quads[0].min;
    const glm::vec2 baked(quads[0].texelMax - quads[0].texelMin);
    // Size 30 uses glyphs baked at 32 and shrinks them by 30 / 32 = 0.9375, so a glyph 16 texels
    // wide is drawn 15 wide.
    EXPECT_NEAR(drawn.x, baked.x * 30.0f / 32.0f, 1e-3f);
}

// Blank characters may move the pen or start a line, but they must not produce empty quads.
TEST_F(FontLibraryTest, SpacesAndNewlinesDrawNothing) {
    UiText text;
    text.text = "  \n ";
    std::vector<GlyphQuad> quads;
    fonts.Layout(text, quads);
    EXPECT_TRUE(quads.empty());
}

TEST(GlyphAtlasTest, PacksGlyphsWithoutOverlapAndGrowsWhenTall) {
    FontLibrary fonts;
    // At 200 pixels the 36 glyphs are too much for a height of 256, which forces the atlas to grow
    // while it is being filled.
    GlyphAtlas atlas(*fonts.Face(FontStyle::Bold), 200.0f);
    const std::uint32_t generation = atlas.Generation();
    std::vector<AtlasGlyph> placed;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char ch : letters) {
        const AtlasGlyph* glyph = atlas.Find(fonts.Face(FontStyle::Bold)->GlyphIndex(static_cast<char32_t>(ch)));
        ASSERT_NE(glyph, nullptr) << ch;
        // Stores a copy, so the checks below do not depend on a returned pointer staying valid
        // through later Find calls.
        placed.push_back(*glyph);
    }
    EXPECT_GT(atlas.Size().y, 256);
    EXPECT_GT(atlas.Generation(), generation);
    // Every place is checked against the final size, so glyphs packed before the atlas grew must
    // still hold good afterwards.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i];
        EXPECT_GE(a.origin.x, 0);
        EXPECT_LE(a.origin.x + a.size.x, atlas.Size().x);
        EXPECT_LE(a.origin.y + a.size.y, atlas.Size().y);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = placed[j];
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis. Touching is allowed: x 0 to 10 and x 10 to 20 do not overlap.
            const bool apart = a.origin.x + a.size.x <= b.origin.x || b.origin.x + b.size.x <= a.origin.x ||
                               a.origin.y + a.size.y <= b.origin.y || b.origin.y + b.size.y <= a.origin.y;
            EXPECT_TRUE(apart) << letters[i] << " overlaps " << letters[j];
        }
    }
    // Asking again returns the same place and adds no pixels.
    const std::uint32_t before = atlas.Generation();
    EXPECT_EQ(atlas.Find(fonts.Face(FontStyle::Bold)->GlyphIndex(U'A'))->origin, placed[0].origin);
    EXPECT_EQ(atlas.Generation(), before);
}

}  // namespace
}  // namespace Engine
