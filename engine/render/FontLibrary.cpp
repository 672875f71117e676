/*
 * Lays out UTF-8 text as textured glyph quads and measures it with the same metrics. Layout places
 * the block in its box, walks each line with a pen, and scales glyphs from an atlas rasterised at
 * one of a few baked sizes. Faces load on first use and atlases are made on first layout, both
 * kept until the library goes, so quads can point at their atlas. Measuring and layout add up the
 * same advances and kerning, which is what keeps centred and right-aligned lines true.
 */
#include "engine/render/FontLibrary.h"

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Ascending, since BakedSize takes the first entry that is large enough.
constexpr float kBakedSizes[] = {12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128, 160, 200};
}

FontLibrary::FontLibrary(std::string fontDirectory) : _directory(std::move(fontDirectory)) {}
FontLibrary::~FontLibrary() = default;

// Tries to load a face once: after a failure the slot stays null and later calls return null
// without touching the disk again. Callers must check for it.
const Font* FontLibrary::Face(FontStyle style) {
    int index = style == FontStyle::Bold ? 1 : 0;
    if (!_tried[index]) {
        _tried[index] = true;
        _faces[index] = Font::Load(_directory + (index ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
    }
    return _faces[index].get();
}

// Rounds up so glyphs are shrunk rather than enlarged: 18 gives 20, drawn at a ratio of 0.9. Past
// the table the last size is stretched, so 300 gives 200 and a ratio of 1.5.
float FontLibrary::BakedSize(float pixelSize) {
    for (float size : kBakedSizes)
        if (size >= pixelSize) return size;
    return kBakedSizes[std::size(kBakedSizes) - 1];
}

// The face must have loaded, as it is dereferenced here. The float key compares exactly because
// Layout passes values from the baked table.
GlyphAtlas& FontLibrary::Atlas(FontStyle style, float bakedSize) {
    auto key = std::make_pair(static_cast<int>(style), bakedSize);
    auto& atlas = _atlases[key];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(*Face(style), bakedSize);
    return *atlas;
}

// Calls fn at least once, even for empty text, and a trailing newline yields a last empty line:
// "a\n" gives "a" and "".
template <typename LineFn> void FontLibrary::ForEachLine(std::string_view text, LineFn&& fn) {
    std::size_t start = 0;
    int index = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), index++);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

float FontLibrary::LineWidth(std::string_view line, const Font& font, float pixelSize) {
    float width = 0.0f;
    int previous = -1;
    for (std::size_t i = 0; i < line.size();) {
        int glyph = font.GlyphIndex(NextCodepoint(line, i));
        if (previous >= 0) width += font.Kerning(previous, glyph, pixelSize);
        width += font.Advance(glyph, pixelSize);
        previous = glyph;
    }
    return width;
}

float FontLibrary::LineHeight(float pixelSize, FontStyle style) {
    const Font* font = Face(style);
    return font ? font->LineHeight(pixelSize) : pixelSize;
}

glm::vec2 FontLibrary::MeasureText(std::string_view text, float pixelSize, FontStyle style) {
    const Font* font = Face(style);
    if (!font || pixelSize <= 0.0f) return glm::vec2(0.0f);
    glm::vec2 size(0.0f);
    int lines = 0;
    // Empty text therefore measures zero wide and one line high.
    ForEachLine(text, [&](std::string_view line, int) {
        size.x = std::max(size.x, LineWidth(line, *font, pixelSize));
        ++lines;
    });
    size.y = static_cast<float>(lines) * font->LineHeight(pixelSize);
    return size;
}

void FontLibrary::Layout(const UiText& text, std::vector<GlyphQuad>& out) {
    const Font* font = Face(text.style);
    if (!font || text.pixelSize <= 0.0f || text.text.empty()) return;
    const float size = text.pixelSize;
    const float lineHeight = font->LineHeight(size);
    int lineCount = 1 + static_cast<int>(std::count(text.text.begin(), text.text.end(), '\n'));
    const float blockHeight = static_cast<float>(lineCount) * lineHeight;

    // Y points up, so this is the block's upper edge. With a box 100 high and a block of 40, top
    // lies 100, 70 or 40 above position.y for top, middle and bottom.
    float top = text.position.y + text.boxSize.y;
    if (text.verticalAlign == TextVerticalAlign::Middle)
        top = text.position.y + 0.5f * (text.boxSize.y + blockHeight);
    else if (text.verticalAlign == TextVerticalAlign::Bottom)
        top = text.position.y + blockHeight;

    GlyphAtlas& atlas = Atlas(text.style, BakedSize(size));
    const float ratio = size / atlas.BakedSize();
    // At the baked size texels map one to one to pixels, so whole-pixel positions keep glyphs
    // sharp; scaled text keeps its fractions.
    const bool snap = std::abs(ratio - 1.0f) < 1e-4f;

    ForEachLine(text.text, [&](std::string_view line, int index) {
        float penX = text.position.x;
        if (text.align != TextAlign::Left) {
            float slack = text.boxSize.x - LineWidth(line, *font, size);
            penX += text.align == TextAlign::Centre ? 0.5f * slack : slack;
        }
        float baseline = top - font->Ascent(size) - static_cast<float>(index) * lineHeight;
        if (snap) {
            penX = std::round(penX);
            baseline = std::round(baseline);
        }
        int previous = -1;
        for (std::size_t i = 0; i < line.size();) {
            int glyph = font->GlyphIndex(NextCodepoint(line, i));
            if (previous >= 0) penX += font->Kerning(previous, glyph, size);
            if (const AtlasGlyph* g = atlas.Find(glyph)) {
                GlyphQuad quad;
                float x = snap ? std::round(penX) : penX;
                // The atlas offset points down and the screen up, hence the minus: offset.y -10
                // with height 12 puts the quad from 2 below the baseline to 10 above it.
                quad.min = {x + static_cast<float>(g->offset.x) * ratio,
                            baseline - static_cast<float>(g->offset.y + g->size.y) * ratio};
                quad.max = quad.min + glm::vec2(g->size) * ratio;
                quad.texelMin = g->origin;
                quad.texelMax = g->origin + g->size;
                quad.atlas = &atlas;
                out.push_back(quad);
            }
            // The pen moves even when the atlas has no glyph, so spaces keep their width.
            penX += font->Advance(glyph, size);
            previous = glyph;
        }
    });
}

}  // namespace Engine
