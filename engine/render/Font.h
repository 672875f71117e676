#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct GlyphBitmap {
    glm::ivec2 size{0};
    glm::ivec2 offset{0};  // from the pen on the baseline to the top-left, y down
    std::vector<std::uint8_t> pixels;
};

// One TrueType face. Sizes are em sizes in pixels. Needs no GL.
class Font {
public:
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();

    float Scale(float pixelSize) const;
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineHeight(float pixelSize) const;

    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float pixelSize) const;
    float Kerning(int glyph, int nextGlyph, float pixelSize) const;
    GlyphBitmap Rasterize(int glyph, float pixelSize) const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
