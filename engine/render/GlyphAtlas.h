#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Font;

struct AtlasGlyph {
    glm::ivec2 origin{0};  // top-left texel in the atlas
    glm::ivec2 size{0};
    glm::ivec2 offset{0};  // from the pen on the baseline, y down, at the baked size
};

// An atlas of one font at one baked size, filled as glyphs are first asked for: 8-bit
// coverage, or straight-alpha RGBA for a colour font.
class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    GlyphAtlas(const Font& font, float bakedSize);

    // Null when the glyph has no pixels (a space) or the atlas is full.
    const AtlasGlyph* Find(int glyph);
    float BakedSize() const { return _bakedSize; }
    glm::ivec2 Size() const { return {kWidth, _height}; }
    int Channels() const { return _channels; }  // 1 or 4 bytes a texel
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Grows whenever pixels change, so a texture copy knows when to refresh.
    std::uint32_t Generation() const { return _generation; }

private:
    const Font& _font;
    float _bakedSize;
    int _channels;
    int _height = 256;
    glm::ivec2 _cursor{1, 1};
    int _rowHeight = 0;
    bool _full = false;
    std::uint32_t _generation = 1;
    std::vector<std::uint8_t> _pixels;
    std::unordered_map<int, AtlasGlyph> _glyphs;  // empty size: nothing to draw
};

}  // namespace Engine
