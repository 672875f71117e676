#include "engine/render/GlUiPass.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlVertexAttributes.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MipChain.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kModeColour = 0.0f;
constexpr float kModeSprite = 1.0f;
constexpr float kModeGlyph = 2.0f;
constexpr float kModeColourGlyph = 3.0f;
}  // namespace

// Keeps a reference, so the font library must outlive this pass.
GlUiPass::GlUiPass(FontLibrary& fonts) : _fonts(fonts) {}

// Needs the GL context current. The guards cover a pass whose Init never ran or failed early.
GlUiPass::~GlUiPass() {
    for (const Sprite& sprite : _sprites) glDeleteTextures(1, &sprite.texture);
    for (auto& [atlas, texture] : _atlasTextures) glDeleteTextures(1, &texture.texture);
    if (_white) glDeleteTextures(1, &_white);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool GlUiPass::Init() {
    if (!_program.Build("ui", GlShaders::UiVertex, GlShaders::UiFragment)) return false;
    _program.Use();
    // Texture units 0 and 1, as Draw binds them. Uniforms stay with the program, so setting them
    // once is enough.
    _program.Set("uSprite", 0);
    _program.Set("uAtlas", 1);
    glGenVertexArrays(1, &_vao);
    _vertexBuffer.Create();
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    // The element buffer binding is stored in the vertex array, so it must be made while _vao is
    // bound; Draw then gets it back by binding _vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    EnableFloatAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, position));
    EnableFloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    EnableFloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, colour));
    EnableFloatAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, mode));
    glBindVertexArray(0);

    // One white texel stands in where a batch has no sprite or no atlas, so both samplers always
    // have a texture. The nearest filter matters, as the default minifying filter expects mipmaps.
    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// The id is the sprite's index plus one, leaving 0 to mean failure or no sprite. Paths are not
// remembered, so loading the same file twice makes two textures.
SpriteId GlUiPass::LoadSprite(const std::string& pngPath) {
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds, which the upload below relies on.
    stbi_uc* pixels = stbi_load(pngPath.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Renderer: cannot read sprite {}: {}", pngPath, stbi_failure_reason());
        return 0;
    }
    Sprite sprite;
    sprite.size = {width, height};
    glGenTextures(1, &sprite.texture);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLint level = 0;
    // Fills levels 1 and up. The trilinear filter needs the levels to reach 1x1, or the texture is
    // incomplete. The pixels are read here, so they can only be freed afterwards.
    for (const MipChain::Level& mip : MipChain::Below(pixels, sprite.size))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, mip.size.x, mip.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mip.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    _sprites.push_back(sprite);
    return static_cast<SpriteId>(_sprites.size());
}

glm::ivec2 GlUiPass::SpriteSize(SpriteId sprite) const {
    if (sprite == 0 || sprite > _sprites.size()) return glm::ivec2(0);
    return _sprites[sprite - 1].size;
}

void GlUiPass::Begin(glm::vec2 screenSize) {
    // At least 1 on each axis, because the vertex shader divides by the screen size.
    _screen = glm::max(screenSize, glm::vec2(1.0f));
    _vertices.clear();
    _batches.clear();
}

// Only the last batch is tried, since joining an older one would change the paint order. A missing
// sprite or atlas fits anything and is filled in later: a flat quad, a glyph from atlas A and
// sprite texture 5 share a batch, then sprite texture 7 opens a new one. Call it before PushQuad,
// as first is taken from the current vertex count. The reference lasts only until the next call,
// which may reallocate the vector.
GlUiPass::Batch& GlUiPass::BatchFor(unsigned sprite, GlyphAtlas* atlas) {
    if (!_batches.empty()) {
        Batch& last = _batches.back();
        bool spriteFits = sprite == 0 || last.sprite == 0 || last.sprite == sprite;
        bool atlasFits = atlas == nullptr || last.atlas == nullptr || last.atlas == atlas;
        if (spriteFits && atlasFits) {
            if (sprite) last.sprite = sprite;
            if (atlas) last.atlas = atlas;
            return last;
        }
    }
    Batch batch;
    batch.sprite = sprite;
    batch.atlas = atlas;
    batch.first = _vertices.size() / 4;
    return _batches.emplace_back(batch);
}

// Corners must run around the outline, because the index pattern 0,1,2,0,2,3 splits the quad along
// the diagonal from 0 to 2.
void GlUiPass::PushQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 colour, float mode) {
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uvs[i], colour, mode});
}

void GlUiPass::Add(const UiQuad& quad) {
    float fill = std::clamp(quad.fillAmount, 0.0f, 1.0f);
    glm::vec4 colour = quad.colour;
    colour.a *= quad.alpha;
    if (fill <= 0.0f || colour.a <= 0.0f || quad.size.x == 0.0f || quad.size.y == 0.0f) return;
    unsigned texture = 0;
    // An unknown sprite id leaves texture at 0, and the quad is drawn in its flat colour.
    if (quad.sprite != 0 && quad.sprite <= _sprites.size()) texture = _sprites[quad.sprite - 1].texture;

    glm::vec2 half = quad.size * 0.5f;
    // Partial fill crops from the right instead of squeezing: width 100 with fill 0.25 spans -50
    // to -25 and u stops at 0.25. Rotation still turns about the centre of the full quad.
    float right = -half.x + quad.size.x * fill;
    glm::vec2 local[4] = {{-half.x, -half.y}, {right, -half.y}, {right, half.y}, {-half.x, half.y}};
    // Sprite rows are stored top first, so v runs downwards.
    glm::vec2 uvs[4] = {{0.0f, 1.0f}, {fill, 1.0f}, {fill, 0.0f}, {0.0f, 0.0f}};
    float c = std::cos(quad.rotation), s = std::sin(quad.rotation);
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = quad.centre + glm::vec2(c * local[i].x - s * local[i].y, s * local[i].x + c * local[i].y);
    Batch& batch = BatchFor(texture, nullptr);
    PushQuad(corners, uvs, colour, texture ? kModeSprite : kModeColour);
    ++batch.count;
}

void GlUiPass::Add(const UiText& text) {
    glm::vec4 colour = text.colour;
    colour.a *= text.alpha;
    if (colour.a <= 0.0f) return;
    _glyphs.clear();
    _fonts.Layout(text, _glyphs);
    for (const GlyphQuad& g : _glyphs) {
        glm::vec2 corners[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
        glm::vec2 t0(g.texelMin), t1(g.texelMax);
        glm::vec2 uvs[4] = {{t0.x, t1.y}, {t1.x, t1.y}, {t1.x, t0.y}, {t0.x, t0.y}};
        Batch& batch = BatchFor(0, g.atlas);
        PushQuad(corners, uvs, colour, g.atlas->Channels() == 4 ? kModeColourGlyph : kModeGlyph);
        ++batch.count;
    }
}

unsigned GlUiPass::AtlasTextureFor(GlyphAtlas* atlas) {
    AtlasTexture& entry = _atlasTextures[atlas];
    if (entry.texture == 0) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (entry.generation != atlas->Generation()) {
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glm::ivec2 size = atlas->Size();
        const bool colour = atlas->Channels() == 4;
        const GLenum format = colour ? GL_RGBA : GL_RED;
        if (size != entry.size) {
            glTexImage2D(GL_TEXTURE_2D, 0, colour ? GL_RGBA8 : GL_R8, size.x, size.y, 0, format, GL_UNSIGNED_BYTE,
                         atlas->Pixels().data());
            entry.size = size;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, format, GL_UNSIGNED_BYTE, atlas->Pixels().data());
        }
        entry.generation = atlas->Generation();
    }
    return entry.texture;
}

void GlUiPass::Draw(RenderStats& stats) {
    if (_vertices.empty()) return;
    const std::size_t quads = _vertices.size() / 4;
    // Bound before the index upload below, which goes to whichever element buffer the current
    // vertex array holds.
    glBindVertexArray(_vao);
    _vertexBuffer.Upload(_vertices.data(), _vertices.size() * sizeof(Vertex));
    // The indices depend only on the quad count, so they are rebuilt only on growth: 10 quads make
    // room for 20, and the next rebuild comes at 21. Quad 1 gets 4,5,6,4,6,7.
    if (quads > _indexQuads) {
        _indexQuads = quads * 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(_indexQuads * 6);
        for (std::uint32_t q = 0; q < _indexQuads; ++q)
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    _program.Use();
    _program.Set("uScreen", _screen);
    for (const Batch& batch : _batches) {
        if (batch.count == 0) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.sprite ? batch.sprite : _white);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.atlas ? AtlasTextureFor(batch.atlas) : _white);
        // The offset is in bytes: a batch starting at quad 3 begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.first * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += batch.count * 2;
    }
    // Back to unit 0, so later texture binds do not land on the atlas unit.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

}  // namespace Engine
