#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

struct Font::Impl {
    FT_Library freetype = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    float unitsPerEm = 1.0f;
    bool bitmapStrikes = false;

    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        if (freetype) FT_Done_FreeType(freetype);
    }
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::unique_ptr<Font> font(new Font());
    Impl& impl = *font->_impl;
    if (FT_Init_FreeType(&impl.freetype) != 0) {
        Log::Error("Font: FreeType did not start");
        return nullptr;
    }
    if (FT_Error error = FT_New_Face(impl.freetype, path.c_str(), 0, &impl.face); error != 0) {
        Log::Error("Font: cannot open {}: {}", path, FT_Error_String(error) ? FT_Error_String(error) : "not a font");
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        Log::Error("Font: cannot read {}", path);
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    impl.shaper = hb_font_create(face);
    hb_face_destroy(face);
    impl.unitsPerEm = static_cast<float>(std::max<FT_UShort>(impl.face->units_per_EM, 1));
    const int upem = static_cast<int>(impl.unitsPerEm);
    hb_font_set_scale(impl.shaper, upem, upem);  // positions come back in font units
    impl.buffer = hb_buffer_create();
    impl.bitmapStrikes = !FT_IS_SCALABLE(impl.face) && FT_HAS_FIXED_SIZES(impl.face);
    return font;
}

float Font::Scale(float pixelSize) const { return pixelSize / _impl->unitsPerEm; }

float Font::Ascent(float pixelSize) const { return static_cast<float>(_impl->face->ascender) * Scale(pixelSize); }
float Font::Descent(float pixelSize) const { return static_cast<float>(_impl->face->descender) * Scale(pixelSize); }
float Font::LineHeight(float pixelSize) const { return static_cast<float>(_impl->face->height) * Scale(pixelSize); }
bool Font::Colour() const { return _impl->bitmapStrikes && FT_HAS_COLOR(_impl->face); }

int Font::GlyphIndex(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_impl->shaper, codepoint, &glyph) ? static_cast<int>(glyph) : 0;
}

void Font::Shape(std::u32string_view text, std::size_t start, std::size_t length, bool rightToLeft,
                 std::vector<ShapedGlyph>& out) const {
    hb_buffer_t* buffer = _impl->buffer;
    hb_buffer_reset(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), static_cast<int>(length));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_impl->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    const float em = 1.0f / _impl->unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        glyph.glyph = static_cast<int>(info[i].codepoint);
        glyph.advance = static_cast<float>(position[i].x_advance) * em;
        glyph.offset = {static_cast<float>(position[i].x_offset) * em, static_cast<float>(position[i].y_offset) * em};
        glyph.cluster = info[i].cluster;
        out.push_back(glyph);
    }
}

namespace {

// Box-filters a premultiplied BGRA strike down (or up) to the baked size and returns
// straight-alpha RGBA, which the UI blend expects.
std::vector<std::uint8_t> ResampleBgra(const FT_Bitmap& source, glm::ivec2 size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size.x * size.y * 4), 0);
    const float sx = static_cast<float>(source.width) / static_cast<float>(size.x);
    const float sy = static_cast<float>(source.rows) / static_cast<float>(size.y);
    for (int y = 0; y < size.y; ++y) {
        const int y0 = static_cast<int>(std::floor(static_cast<float>(y) * sy));
        const int y1 =
            std::max(y0 + 1, std::min(static_cast<int>(source.rows), static_cast<int>(std::ceil((y + 1) * sy))));
        for (int x = 0; x < size.x; ++x) {
            const int x0 = static_cast<int>(std::floor(static_cast<float>(x) * sx));
            const int x1 =
                std::max(x0 + 1, std::min(static_cast<int>(source.width), static_cast<int>(std::ceil((x + 1) * sx))));
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u, ++n) {
                    const unsigned char* p = source.buffer + v * source.pitch + u * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            std::uint8_t* q = &out[static_cast<std::size_t>((y * size.x + x) * 4)];
            const float alpha = sum[3] / static_cast<float>(n);
            if (alpha <= 0.0f) continue;
            // BGRA premultiplied in, RGBA straight out.
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(
                    std::min(255.0f, std::round(sum[2 - c] / static_cast<float>(n) * 255.0f / alpha)));
            q[3] = static_cast<std::uint8_t>(std::round(alpha));
        }
    }
    return out;
}

}  // namespace

GlyphBitmap Font::Rasterize(int glyph, float pixelSize) const {
    GlyphBitmap bitmap;
    FT_Face face = _impl->face;
    const auto index = static_cast<FT_UInt>(glyph);
    if (_impl->bitmapStrikes) {
        // The strike nearest above the size keeps the most detail to filter down from.
        int best = 0;
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            const float ppem = static_cast<float>(face->available_sizes[i].y_ppem) / 64.0f;
            const float bestPpem = static_cast<float>(face->available_sizes[best].y_ppem) / 64.0f;
            if ((bestPpem < pixelSize && ppem > bestPpem) || (ppem >= pixelSize && ppem < bestPpem)) best = i;
        }
        if (FT_Select_Size(face, best) != 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return bitmap;
        const FT_Bitmap& source = face->glyph->bitmap;
        if (source.pixel_mode != FT_PIXEL_MODE_BGRA || source.width == 0 || source.rows == 0) return bitmap;
        const float ratio = pixelSize / (static_cast<float>(face->size->metrics.y_ppem));
        bitmap.size = {std::max(1, static_cast<int>(std::lround(static_cast<float>(source.width) * ratio))),
                       std::max(1, static_cast<int>(std::lround(static_cast<float>(source.rows) * ratio)))};
        bitmap.offset = {static_cast<int>(std::lround(static_cast<float>(face->glyph->bitmap_left) * ratio)),
                         -static_cast<int>(std::lround(static_cast<float>(face->glyph->bitmap_top) * ratio))};
        bitmap.channels = 4;
        bitmap.pixels = ResampleBgra(source, bitmap.size);
        return bitmap;
    }
    // Unhinted, so the ink matches the unhinted advances the layout uses at every size.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return bitmap;
    const FT_Bitmap& source = face->glyph->bitmap;
    if (source.width == 0 || source.rows == 0 || source.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap;
    bitmap.size = {static_cast<int>(source.width), static_cast<int>(source.rows)};
    bitmap.offset = {face->glyph->bitmap_left, -face->glyph->bitmap_top};
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.size.x * bitmap.size.y));
    for (int row = 0; row < bitmap.size.y; ++row)
        std::copy_n(source.buffer + row * source.pitch, bitmap.size.x,
                    bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row * bitmap.size.x));
    return bitmap;
}

}  // namespace Engine
