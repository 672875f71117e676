#pragma once

#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class GlyphAtlas;

struct GlyphQuad {
    glm::vec2 min{0.0f};  // screen pixels, y up
    glm::vec2 max{0.0f};
    glm::ivec2 texelMin{0};  // atlas texels, y down
    glm::ivec2 texelMax{0};
    GlyphAtlas* atlas = nullptr;  // a colour atlas (4 channels) draws in the glyph's own colours
};

// Glyphs of one face and direction, in visual order.
struct ShapedRun {
    const Font* font = nullptr;
    bool rightToLeft = false;
    std::vector<ShapedGlyph> glyphs;
};

// One line shaped: its runs left to right as drawn; advances in ems.
struct ShapedLine {
    std::vector<ShapedRun> runs;
    float width = 0.0f;
};

// The regular and bold faces, the fallback faces for what they lack (CJK, colour emoji),
// shaping (HarfBuzz) in bidirectional order (FriBidi), and glyph atlases cached per face and
// baked size. Measuring needs no GL, so headless layout matches the drawn one exactly.
class FontLibrary {
public:
    // Fallback fonts are tried in order for code points the style's face lacks.
    explicit FontLibrary(std::string fontDirectory = VORN_FONT_DIR,
                         std::vector<std::string> fallbackFonts = {VORN_CJK_FONT, VORN_EMOJI_FONT});
    ~FontLibrary();

    // Width of the widest line and height of all lines (line count x line height).
    glm::vec2 MeasureText(std::string_view text, float pixelSize, FontStyle style = FontStyle::Regular);
    float LineHeight(float pixelSize, FontStyle style = FontStyle::Regular);
    // text when it fits in width; else its longest start that fits with "…" after it, cut
    // after a whole grapheme; "" when not even "…" fits.
    std::string FitToWidth(std::string_view text, float width, float pixelSize, FontStyle style = FontStyle::Regular);

    // Appends the glyph quads of text laid out in its box.
    void Layout(const UiText& text, std::vector<GlyphQuad>& out);
    // The size glyphs of pixelSize are rasterised at; they are scaled from it when drawn.
    static float BakedSize(float pixelSize);

    const Font* Face(FontStyle style);
    // The fallback font at this place in the constructor's list; null if it did not load.
    const Font* Fallback(std::size_t index);
    // One line (no '\n') shaped; kept, so a label drawn every frame is shaped once.
    const ShapedLine& Shape(std::string_view line, FontStyle style = FontStyle::Regular);
    // Lines shaped anew so far (each kept line counts once).
    std::uint64_t LinesShaped() const { return _linesShaped; }

private:
    template <typename LineFn> static void ForEachLine(std::string_view text, LineFn&& fn);
    ShapedLine ShapeUncached(std::string_view line, FontStyle style);
    const Font* FaceFor(char32_t c, bool emoji, FontStyle style);
    GlyphAtlas& Atlas(const Font& font, float bakedSize);

    std::string _directory;
    std::vector<std::string> _fallbackPaths;
    std::unique_ptr<Font> _faces[2];
    bool _tried[2] = {false, false};
    std::vector<std::unique_ptr<Font>> _fallbacks;
    std::vector<bool> _fallbackTried;
    std::map<std::pair<const Font*, float>, std::unique_ptr<GlyphAtlas>> _atlases;
    std::unordered_map<std::string, ShapedLine> _shaped;
    std::uint64_t _linesShaped = 0;
};

}  // namespace Engine
