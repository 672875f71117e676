/*
 * Loads a TrueType font and serves its metrics and glyph bitmaps through stb_truetype. Load reads
 * the whole file into memory and parses it once; vertical metrics are kept in font units and
 * scaled on each call, so one Font serves any pixel size. Callers turn a codepoint into a glyph
 * index first, and the advance, kerning and bitmap calls take that index.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace Engine {

// info points into data, so the bytes must stay unchanged and in place for as long as info is
// used.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Font: cannot open {}", path);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    Impl& impl = *font->_impl;
    impl.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A negative offset means no font was found at index 0.
    int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
        Log::Error("Font: {} is not a TrueType font", path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
    return font;
}

// pixelSize is the size of the em square, not the ascent-to-descent height: with 2048 units per
// em, 32 pixels gives 1/64, so an advance of 1024 units is 16 pixels.
float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&_impl->info, pixelSize); }

float Font::Ascent(float pixelSize) const { return static_cast<float>(_impl->ascent) * Scale(pixelSize); }
float Font::Descent(float pixelSize) const { return static_cast<float>(_impl->descent) * Scale(pixelSize); }
float Font::LineHeight(float pixelSize) const {
    // Descent is normally negative, so subtracting it adds its depth: 1900, -500 and 100 make 2500
    // units.
    return static_cast<float>(_impl->ascent - _impl->descent + _impl->lineGap) * Scale(pixelSize);
}

// Returns 0, the font's missing-glyph entry, for a codepoint it does not cover.
int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(int glyph, int nextGlyph, float pixelSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, glyph, nextGlyph)) * Scale(pixelSize);
}

GlyphBitmap Font::Rasterize(int glyph, float pixelSize) const {
    GlyphBitmap bitmap;
    float scale = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.size = {x1 - x0, y1 - y0};
    bitmap.offset = {x0, y0};
    // Glyphs without an outline, such as a space, return here with no pixels; their advance still
    // applies.
    if (bitmap.size.x <= 0 || bitmap.size.y <= 0) {
        bitmap.size = glm::ivec2(0);
        return bitmap;
    }
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.size.x * bitmap.size.y));
    // Rows are packed without padding, so the stride equals the width, one coverage byte per
    // pixel.
    stbtt_MakeGlyphBitmap(&_impl->info, bitmap.pixels.data(), bitmap.size.x, bitmap.size.y, bitmap.size.x, scale, scale,
                          glyph);
    return bitmap;
}

}  // namespace Engine
