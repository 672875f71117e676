#include "engine/render/FontLibrary.h"

#include "engine/render/Bidi.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Graphemes.h"
#include "engine/render/Utf8.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kBakedSizes[] = {12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128, 160, 200};
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr std::size_t kKeptLines = 1024;  // a screenful of labels many times over

bool NeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}
}  // namespace

FontLibrary::FontLibrary(std::string fontDirectory, std::vector<std::string> fallbackFonts)
    : _directory(std::move(fontDirectory)),
      _fallbackPaths(std::move(fallbackFonts)),
      _fallbacks(_fallbackPaths.size()),
      _fallbackTried(_fallbackPaths.size(), false) {}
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

const Font* FontLibrary::Fallback(std::size_t index) {
    if (index >= _fallbacks.size()) return nullptr;
    if (!_fallbackTried[index]) {
        _fallbackTried[index] = true;
        _fallbacks[index] = Font::Load(_fallbackPaths[index]);
    }
    return _fallbacks[index].get();
}

// Rounds up so glyphs are shrunk rather than enlarged: 18 gives 20, drawn at a ratio of 0.9. Past
// the table the last size is stretched, so 300 gives 200 and a ratio of 1.5.
float FontLibrary::BakedSize(float pixelSize) {
    for (float size : kBakedSizes)
        if (size >= pixelSize) return size;
    return kBakedSizes[std::size(kBakedSizes) - 1];
}

GlyphAtlas& FontLibrary::Atlas(const Font& font, float bakedSize) {
    auto& atlas = _atlases[std::make_pair(&font, bakedSize)];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(font, bakedSize);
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

const Font* FontLibrary::FaceFor(char32_t c, bool emoji, FontStyle style) {
    const Font* primary = Face(style);
    if (!emoji && primary && primary->GlyphIndex(c)) return primary;
    // Bold falls back to regular before another family, so Latin, Arabic and Hebrew keep one look.
    const Font* regular = style == FontStyle::Bold ? Face(FontStyle::Regular) : nullptr;
    if (!emoji && regular && regular->GlyphIndex(c)) return regular;
    for (int pass = emoji ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < _fallbacks.size(); ++i) {
            const Font* font = Fallback(i);
            if (font && (pass == 1 || font->Colour()) && font->GlyphIndex(c)) return font;
        }
    for (const Font* font : {primary, regular})
        if (font && font->GlyphIndex(c)) return font;
    return primary ? primary : regular;
}

ShapedLine FontLibrary::ShapeUncached(std::string_view line, FontStyle style) {
    ShapedLine shaped;
    std::u32string text;
    for (std::size_t i = 0; i < line.size();) text.push_back(NextCodepoint(line, i));
    if (text.empty()) return shaped;
    ++_linesShaped;

    // Each code point's face and script; marks, joiners and selectors stay with their base.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<const Font*> faces(text.size(), nullptr);
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        scripts[i] = hb_unicode_script(unicode, c);
        if (i > 0 && (ExtendsGrapheme(c) || text[i - 1] == 0x200D)) {
            faces[i] = faces[i - 1];
            continue;
        }
        const bool presentation = i + 1 < text.size() && text[i + 1] == 0xFE0F;
        const bool textStyle = i + 1 < text.size() && text[i + 1] == 0xFE0E;
        faces[i] = FaceFor(c, (PrefersEmoji(c) || presentation) && !textStyle, style);
    }
    for (std::size_t i = 1; i < text.size(); ++i)
        if (NeutralScript(scripts[i])) scripts[i] = scripts[i - 1];
    for (std::size_t i = text.size() - 1; i-- > 0;)
        if (NeutralScript(scripts[i])) scripts[i] = scripts[i + 1];
    const std::vector<std::uint8_t> levels = BidiLevels(text);

    struct Item {
        std::size_t start, length;
    };
    std::vector<Item> items;
    std::vector<std::uint8_t> itemLevels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || faces[i] != faces[i - 1] || levels[i] != levels[i - 1] || scripts[i] != scripts[i - 1]) {
            items.push_back({i, 0});
            itemLevels.push_back(levels[i]);
        }
        ++items.back().length;
    }
    for (std::size_t index : VisualOrder(itemLevels)) {
        const Item& item = items[index];
        ShapedRun run;
        run.font = faces[item.start];
        run.rightToLeft = itemLevels[index] % 2 == 1;
        if (!run.font) continue;
        run.font->Shape(text, item.start, item.length, run.rightToLeft, run.glyphs);
        for (const ShapedGlyph& glyph : run.glyphs) shaped.width += glyph.advance;
        shaped.runs.push_back(std::move(run));
    }
    return shaped;
}

const ShapedLine& FontLibrary::Shape(std::string_view line, FontStyle style) {
    std::string key;
    key.reserve(line.size() + 1);
    key.push_back(static_cast<char>(style));
    key.append(line);
    auto it = _shaped.find(key);
    if (it != _shaped.end()) return it->second;
    if (_shaped.size() >= kKeptLines) _shaped.clear();
    return _shaped.emplace(std::move(key), ShapeUncached(line, style)).first->second;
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
    ForEachLine(text, [&](std::string_view line, int) {
        size.x = std::max(size.x, Shape(line, style).width * pixelSize);
        ++lines;
    });
    size.y = static_cast<float>(lines) * font->LineHeight(pixelSize);
    return size;
}

std::string FontLibrary::FitToWidth(std::string_view text, float width, float pixelSize, FontStyle style) {
    if (MeasureText(text, pixelSize, style).x <= width) return std::string(text);
    // Cut candidates are shaped once each and not kept: they are never drawn.
    auto fits = [&](std::string_view start) {
        std::string candidate(start.substr(0, start.find_last_not_of(" \t") + 1));
        candidate.append(kEllipsis);
        return ShapeUncached(candidate, style).width * pixelSize <= width ? candidate : std::string();
    };
    const std::vector<std::size_t> ends = GraphemeEnds(text);
    std::string best = fits({});
    if (best.empty()) return best;
    // The widest start that still fits, by bisection over the grapheme ends.
    std::size_t low = 0, high = ends.size();  // ends[low - 1] fits (or low == 0); ends[high - 1] does not
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        std::string candidate = fits(text.substr(0, ends[middle - 1]));
        if (candidate.empty()) {
            high = middle;
        } else {
            best = std::move(candidate);
            low = middle;
        }
    }
    return best;
}

void FontLibrary::Layout(const UiText& text, std::vector<GlyphQuad>& out) {
    const Font* font = Face(text.style);
    if (!font || text.pixelSize <= 0.0f || text.text.empty()) return;
    const float size = text.pixelSize;
    const float lineHeight = font->LineHeight(size);
    int lineCount = 1 + static_cast<int>(std::count(text.text.begin(), text.text.end(), '\n'));
    const float blockHeight = static_cast<float>(lineCount) * lineHeight;

    float top = text.position.y + text.boxSize.y;
    if (text.verticalAlign == TextVerticalAlign::Middle)
        top = text.position.y + 0.5f * (text.boxSize.y + blockHeight);
    else if (text.verticalAlign == TextVerticalAlign::Bottom)
        top = text.position.y + blockHeight;

    const float baked = BakedSize(size);
    const float ratio = size / baked;
    const bool snap = std::abs(ratio - 1.0f) < 1e-4f;

    ForEachLine(text.text, [&](std::string_view line, int index) {
        const ShapedLine& shaped = Shape(line, text.style);
        float penX = text.position.x;
        if (text.align != TextAlign::Left) {
            float slack = text.boxSize.x - shaped.width * size;
            penX += text.align == TextAlign::Centre ? 0.5f * slack : slack;
        }
        float baseline = top - font->Ascent(size) - static_cast<float>(index) * lineHeight;
        if (snap) {
            penX = std::round(penX);
            baseline = std::round(baseline);
        }
        for (const ShapedRun& run : shaped.runs) {
            GlyphAtlas& atlas = Atlas(*run.font, baked);
            for (const ShapedGlyph& glyph : run.glyphs) {
                if (const AtlasGlyph* g = atlas.Find(glyph.glyph)) {
                    GlyphQuad quad;
                    float x = penX + glyph.offset.x * size;
                    float y = baseline + glyph.offset.y * size;
                    if (snap) x = std::round(x), y = std::round(y);
                    quad.min = {x + static_cast<float>(g->offset.x) * ratio,
                                y - static_cast<float>(g->offset.y + g->size.y) * ratio};
                    quad.max = quad.min + glm::vec2(g->size) * ratio;
                    quad.texelMin = g->origin;
                    quad.texelMax = g->origin + g->size;
                    quad.atlas = &atlas;
                    out.push_back(quad);
                }
                penX += glyph.advance * size;
            }
        }
    });
}

}  // namespace Engine
