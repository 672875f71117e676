#include "engine/render/Bidi.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Graphemes.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) out.push_back(NextCodepoint(text, i));
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The code points of a line in the order they are drawn, left to right.
std::string Visual(std::string_view logical) {
    const std::u32string text = Decode(logical);
    std::u32string out;
    for (std::size_t i : VisualOrder(BidiLevels(text))) out.push_back(text[i]);
    return Encode(out);
}

TEST(BidiTest, DrawsRightToLeftRunsReversedAndKeepsNumbersAndLatinInOrder) {
    struct Case {
        const char* logical;
        const char* visual;
    } cases[] = {
        {"abc", "abc"},
        {"ab \u05D0\u05D1\u05D2 cd", "ab \u05D2\u05D1\u05D0 cd"},              // Hebrew inside Latin
        {"\u05E9\u05DC\u05D5\u05DD world", "world \u05DD\u05D5\u05DC\u05E9"},  // Hebrew paragraph
        {"\u05D0\u05D1 12 \u05D3", "\u05D3 12 \u05D1\u05D0"},                  // numbers stay left to right
        {"\u0633\u0644\u0627\u0645 7", "7 \u0645\u0627\u0644\u0633"},          // Arabic paragraph
        {"(\u05D0)", ")\u05D0("},  // brackets reversed here, mirrored by the shaper
    };
    for (const Case& c : cases) EXPECT_EQ(Visual(c.logical), c.visual) << c.logical;
}

TEST(BidiTest, VisualOrderReversesFromTheHighestLevelDown) {
    struct Case {
        std::vector<std::uint8_t> levels;
        std::vector<std::size_t> order;
    } cases[] = {
        {{}, {}},
        {{0, 0, 0}, {0, 1, 2}},
        {{1, 1, 1}, {2, 1, 0}},
        {{0, 1, 1, 0}, {0, 2, 1, 3}},
        {{1, 2, 2, 1}, {3, 1, 2, 0}},  // numbers inside a right-to-left run
        {{0, 2, 2}, {0, 1, 2}},        // reversed twice
    };
    for (const Case& c : cases) EXPECT_EQ(VisualOrder(c.levels), c.order);
}

TEST(GraphemesTest, EndsFallAfterWholeClusters) {
    struct Case {
        std::string text;
        std::vector<std::size_t> ends;
    } cases[] = {
        {"", {}},
        {"ab", {1, 2}},
        {"e\u0301x", {3, 4}},                                       // combining acute stays with e
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467!", {18, 19}},  // a family joined by ZWJ
        {"\U0001F44D\U0001F3FDa", {8, 9}},                          // skin tone
        {"\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7", {8, 16}},      // two flags
        {"\u0628\u0650\u062A", {4, 6}},                             // Arabic kasra on beh
        {"\u4E2D\u6587", {3, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(GraphemeEnds(c.text), c.ends) << c.text;
}

class ShapingTest : public testing::Test {
protected:
    FontLibrary fonts;
};

TEST_F(ShapingTest, EachScriptFindsAFaceWithItsGlyphs) {
    struct Case {
        const char* text;
        const Font* expected;
    } cases[] = {
        {"Bramble", fonts.Face(FontStyle::Regular)},
        {"\u05E9\u05DC\u05D5\u05DD", fonts.Face(FontStyle::Regular)},        // Hebrew
        {"\u0645\u0631\u062D\u0628\u0627", fonts.Face(FontStyle::Regular)},  // Arabic
        {"\u5C0F\u660E", fonts.Fallback(0)},                                 // Chinese
        {"\u3055\u304F\u3089", fonts.Fallback(0)},                           // Japanese kana
        {"\uBBFC\uC900", fonts.Fallback(0)},                                 // Korean
        {"\U0001F600", fonts.Fallback(1)},                                   // emoji
        {"\u2764\uFE0F", fonts.Fallback(1)},                                 // a heart asked to be an emoji
    };
    ASSERT_NE(fonts.Fallback(0), nullptr) << "the CJK font is installed";
    ASSERT_NE(fonts.Fallback(1), nullptr) << "the emoji font is installed";
    EXPECT_TRUE(fonts.Fallback(1)->Colour());
    EXPECT_FALSE(fonts.Fallback(0)->Colour());
    for (const Case& c : cases) {
        const ShapedLine& line = fonts.Shape(c.text);
        ASSERT_EQ(line.runs.size(), 1u) << c.text;
        EXPECT_EQ(line.runs[0].font, c.expected) << c.text;
        for (const ShapedGlyph& glyph : line.runs[0].glyphs) EXPECT_NE(glyph.glyph, 0) << c.text << ": a box";
    }
    // Bold Latin and Arabic stay in the bold face; CJK in a bold label still falls back.
    EXPECT_EQ(fonts.Shape("Kai \u0645\u0631\u062D\u0628\u0627", FontStyle::Bold).runs[0].font,
              fonts.Face(FontStyle::Bold));
    EXPECT_EQ(fonts.Shape("\u5C0F", FontStyle::Bold).runs[0].font, fonts.Fallback(0));
}

TEST_F(ShapingTest, MixedLinesSplitIntoRunsInDrawingOrder) {
    const ShapedLine& line = fonts.Shape("Go \u05D0\u05D1\u05D2 \u5C0F \U0001F600");
    std::vector<const Font*> faces;
    for (const ShapedRun& run : line.runs) faces.push_back(run.font);
    const Font* dejavu = fonts.Face(FontStyle::Regular);
    EXPECT_EQ(faces, (std::vector<const Font*>{dejavu, dejavu, dejavu, fonts.Fallback(0), dejavu, fonts.Fallback(1)}));
    // The Hebrew run is right to left: its glyphs come out last letter first.
    const ShapedRun& hebrew = line.runs[1];
    ASSERT_TRUE(hebrew.rightToLeft);
    ASSERT_EQ(hebrew.glyphs.size(), 3u);
    EXPECT_GT(hebrew.glyphs.front().cluster, hebrew.glyphs.back().cluster);
}

TEST_F(ShapingTest, ArabicJoinsIntoContextualForms) {
    const Font* face = fonts.Face(FontStyle::Regular);
    struct Case {
        const char* text;
        std::size_t glyphs;
        int isolated;  // letters left in their isolated form
    } cases[] = {
        {"\u0633\u0644\u0627\u0645", 3, 1},  // lam-alef is one glyph; alef does not join on, so meem stands alone
        {"\u0628\u064A\u062A", 3, 0},
        {"\u0645\u062D\u0645\u062F", 4, 0},
    };
    for (const Case& c : cases) {
        const std::u32string codepoints = Decode(c.text);
        const ShapedLine& line = fonts.Shape(c.text);
        ASSERT_EQ(line.runs.size(), 1u);
        const std::vector<ShapedGlyph>& glyphs = line.runs[0].glyphs;
        EXPECT_EQ(glyphs.size(), c.glyphs) << c.text;
        int isolated = 0;
        for (const ShapedGlyph& glyph : glyphs)
            for (char32_t cp : codepoints)
                if (glyph.glyph == face->GlyphIndex(cp)) ++isolated;
        EXPECT_EQ(isolated, c.isolated) << c.text;
    }
}

TEST_F(ShapingTest, FitsTextToAWidthWithAnEllipsisAtGraphemeEnds) {
    const float size = 28.0f;
    auto width = [&](const char* text) { return fonts.MeasureText(text, size, FontStyle::Bold).x; };
    struct Case {
        std::string text;
        float width;
        std::string expected;
    } cases[] = {
        {"Bramble", width("Bramble"), "Bramble"},  // fits exactly
        {"Bramble", width("Bram\u2026") + 0.5f, "Bram\u2026"},
        {"Bramble", width("Bram\u2026") - 0.5f, "Bra\u2026"},
        {"Ann Lee", width("Ann\u2026") + 0.5f, "Ann\u2026"},  // no space before the ellipsis
        {"Bramble", width("\u2026"), "\u2026"},
        {"Bramble", width("\u2026") - 0.5f, ""},  // not even the ellipsis
        {"e\u0301e\u0301e\u0301e\u0301", width("e\u0301e\u0301\u2026"), "e\u0301e\u0301\u2026"},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467xyz", width("\U0001F468\u200D\U0001F469\u200D\U0001F467\u2026"),
         "\U0001F468\u200D\U0001F469\u200D\U0001F467\u2026"},
        {"\u5C0F\u660E\u5C0F\u660E", width("\u5C0F\u660E\u2026"), "\u5C0F\u660E\u2026"},
        {"\u05E9\u05DC\u05D5\u05DD\u05E9\u05DC", width("\u05E9\u05DC\u05D5\u2026"), "\u05E9\u05DC\u05D5\u2026"},
    };
    for (const Case& c : cases) {
        const std::string fitted = fonts.FitToWidth(c.text, c.width, size, FontStyle::Bold);
        EXPECT_EQ(fitted, c.expected) << c.text << " in " << c.width;
        EXPECT_LE(fonts.MeasureText(fitted, size, FontStyle::Bold).x, c.width);
    }
}

TEST_F(ShapingTest, ALabelDrawnEveryFrameIsShapedOnce) {
    UiText text;
    text.text = "\u5C0F\u660E \u0645\u0631\u062D\u0628\u0627\nSecond";
    text.pixelSize = 28.0f;
    std::vector<GlyphQuad> quads;
    fonts.Layout(text, quads);
    const std::uint64_t shaped = fonts.LinesShaped();
    EXPECT_EQ(shaped, 2u);
    for (int frame = 0; frame < 10; ++frame) {
        quads.clear();
        fonts.Layout(text, quads);
        fonts.MeasureText(text.text, 40.0f);
    }
    EXPECT_EQ(fonts.LinesShaped(), shaped);
}

TEST_F(ShapingTest, EmojiDrawFromAColourAtlasAtTheTextSize) {
    UiText text;
    text.text = "\U0001F600";
    text.pixelSize = 28.0f;
    std::vector<GlyphQuad> quads;
    fonts.Layout(text, quads);
    ASSERT_EQ(quads.size(), 1u);
    const GlyphQuad& quad = quads[0];
    EXPECT_EQ(quad.atlas->Channels(), 4);
    const glm::vec2 drawn = quad.max - quad.min;
    EXPECT_NEAR(drawn.x, 28.0f * 1.25f, 4.0f) << "the strike is scaled to the text size";
    // A yellow face: strongly saturated texels, not a grey mask.
    int yellow = 0;
    const std::vector<std::uint8_t>& pixels = quad.atlas->Pixels();
    for (int y = quad.texelMin.y; y < quad.texelMax.y; ++y)
        for (int x = quad.texelMin.x; x < quad.texelMax.x; ++x) {
            const std::uint8_t* p = &pixels[static_cast<std::size_t>((y * quad.atlas->Size().x + x) * 4)];
            if (p[3] > 200 && p[0] > 200 && p[1] > 140 && p[2] < 100) ++yellow;
        }
    EXPECT_GT(yellow, 100);
}

TEST(ShapingNullRendererTest, MeasuresEveryScriptLikeTheDrawingPath) {
    NullRenderer renderer;
    FontLibrary fonts;
    for (const char* text : {"\u5C0F\u660E", "\u0645\u0631\u062D\u0628\u0627", "\u05E9\u05DC\u05D5\u05DD",
                             "\U0001F600 Kai", "\uBBFC\uC900"})
        for (float size : {12.0f, 28.0f, 64.0f})
            EXPECT_EQ(renderer.MeasureText(text, size, FontStyle::Bold), fonts.MeasureText(text, size, FontStyle::Bold))
                << text;
}

}  // namespace
}  // namespace Engine
