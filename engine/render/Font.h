#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct GlyphBitmap {
    glm::ivec2 size{0};
    glm::ivec2 offset{0};  // from the pen on the baseline to the top-left, y down
    int channels = 1;      // 1: coverage; 4: straight-alpha RGBA (colour emoji)
    std::vector<std::uint8_t> pixels;
};

// One glyph of a shaped run, in ems (multiply by the pixel size), y up.
struct ShapedGlyph {
    int glyph = 0;
    float advance = 0.0f;
    glm::vec2 offset{0.0f};
    std::uint32_t cluster = 0;  // index of the first code point it draws
};

// One face of a font file (outlines or colour bitmap strikes). Sizes are em sizes in pixels.
// Shapes with HarfBuzz, rasterises with FreeType; needs no GL.
class Font {
public:
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();

    float Scale(float pixelSize) const;  // pixels per font unit
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineHeight(float pixelSize) const;
    // Glyphs are colour bitmaps, drawn in their own colours.
    bool Colour() const;

    int GlyphIndex(char32_t codepoint) const;  // 0: the face has none
    // Appends the glyphs of text[start, start + length) in visual order; the rest of text
    // is context (Arabic joins across a run boundary).
    void Shape(std::u32string_view text, std::size_t start, std::size_t length, bool rightToLeft,
               std::vector<ShapedGlyph>& out) const;
    GlyphBitmap Rasterize(int glyph, float pixelSize) const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
