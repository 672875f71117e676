#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in
}

GlyphAtlas::GlyphAtlas(const Font& font, float bakedSize)
    : _font(font),
      _bakedSize(bakedSize),
      _channels(font.Colour() ? 4 : 1),
      _pixels(static_cast<std::size_t>(kWidth * _height * _channels), 0) {}

const AtlasGlyph* GlyphAtlas::Find(int glyph) {
    auto it = _glyphs.find(glyph);
    if (it == _glyphs.end()) {
        GlyphBitmap bitmap = _font.Rasterize(glyph, _bakedSize);
        AtlasGlyph entry;
        entry.offset = bitmap.offset;
        if (bitmap.size.x > 0 && bitmap.channels == _channels && !_full) {
            if (_cursor.x + bitmap.size.x + kPadding > kWidth) {
                _cursor = {kPadding, _cursor.y + _rowHeight + kPadding};
                _rowHeight = 0;
            }
            while (_cursor.y + bitmap.size.y + kPadding > _height && _height < kMaxHeight) {
                _height *= 2;
                _pixels.resize(static_cast<std::size_t>(kWidth * _height * _channels), 0);
            }
            if (_cursor.y + bitmap.size.y + kPadding > _height || bitmap.size.x + 2 * kPadding > kWidth) {
                _full = true;
                Log::Warning("GlyphAtlas: full at size {}; further glyphs are not drawn", _bakedSize);
            } else {
                for (int row = 0; row < bitmap.size.y; ++row) {
                    std::memcpy(
                        &_pixels[static_cast<std::size_t>(((_cursor.y + row) * kWidth + _cursor.x) * _channels)],
                        &bitmap.pixels[static_cast<std::size_t>(row * bitmap.size.x * _channels)],
                        static_cast<std::size_t>(bitmap.size.x * _channels));
                }
                entry.origin = _cursor;
                entry.size = bitmap.size;
                _cursor.x += bitmap.size.x + kPadding;
                _rowHeight = std::max(_rowHeight, bitmap.size.y);
                ++_generation;
            }
        }
        it = _glyphs.emplace(glyph, entry).first;
    }
    return it->second.size.x > 0 ? &it->second : nullptr;
}

}  // namespace Engine
