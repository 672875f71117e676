#pragma once

#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Font;
class GlyphAtlas;

struct GlyphQuad {
    glm::vec2 min{0.0f};  // screen pixels, y up
    glm::vec2 max{0.0f};
    glm::ivec2 texelMin{0};  // atlas texels, y down
    glm::ivec2 texelMax{0};
    GlyphAtlas* atlas = nullptr;
};

// The regular and bold faces, their metrics, and glyph atlases cached per baked size.
// Measuring needs no GL, so headless layout matches the drawn one.
class FontLibrary {
public:
    explicit FontLibrary(std::string fontDirectory = VORN_FONT_DIR);
    ~FontLibrary();

    // Width of the widest line and height of all lines (line count x line height).
    glm::vec2 MeasureText(std::string_view text, float pixelSize, FontStyle style = FontStyle::Regular);
    float LineHeight(float pixelSize, FontStyle style = FontStyle::Regular);

    // Appends the glyph quads of text laid out in its box.
    void Layout(const UiText& text, std::vector<GlyphQuad>& out);
    // The size glyphs of pixelSize are rasterised at; they are scaled from it when drawn.
    static float BakedSize(float pixelSize);

    const Font* Face(FontStyle style);

private:
    template <typename LineFn> static void ForEachLine(std::string_view text, LineFn&& fn);
    float LineWidth(std::string_view line, const Font& font, float pixelSize);
    GlyphAtlas& Atlas(FontStyle style, float bakedSize);

    std::string _directory;
    std::unique_ptr<Font> _faces[2];
    bool _tried[2] = {false, false};
    std::map<std::pair<int, float>, std::unique_ptr<GlyphAtlas>> _atlases;
};

}  // namespace Engine
