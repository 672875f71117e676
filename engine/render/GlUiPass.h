/*
 * Holds what an OpenGL pass needs to draw a frame's UI. Quads and texts enter through Add between
 * Begin and Draw and share one vertex list; a batch names a sprite texture or a glyph atlas and a
 * range of that list. Glyph atlases live on the CPU, so each has a texture entry here that
 * remembers the state it was copied from.
 */
#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlStreamBuffer.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GlyphAtlas;
struct RenderStats;

// Screen-space quads and text in submission order, batched while textures allow.
class GlUiPass {
public:
    // The pass keeps a reference, so the library must outlive it.
    explicit GlUiPass(FontLibrary& fonts);
    ~GlUiPass();
    // GL names are held as plain integers, so a copy would share them with the original.
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init();
    SpriteId LoadSprite(const std::string& pngPath);
    glm::ivec2 SpriteSize(SpriteId sprite) const;

    void Begin(glm::vec2 screenSize);
    void Add(const UiQuad& quad);
    void Add(const UiText& text);
    void Draw(RenderStats& stats);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 colour;
        float mode;
    };
    struct Batch {
        unsigned sprite = 0;
        GlyphAtlas* atlas = nullptr;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct Sprite {
        unsigned texture = 0;
        glm::ivec2 size{0};
    };
    // A new entry has generation 0 while a GlyphAtlas starts at 1, so an atlas not yet copied
    // compares as changed.
    struct AtlasTexture {
        unsigned texture = 0;
        std::uint32_t generation = 0;
        glm::ivec2 size{0};
    };

    Batch& BatchFor(unsigned sprite, GlyphAtlas* atlas);
    void PushQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 colour, float mode);
    unsigned AtlasTextureFor(GlyphAtlas* atlas);

    FontLibrary& _fonts;
    GlProgram _program;
    unsigned _vao = 0;
    GlStreamBuffer _vertexBuffer;
    unsigned _ibo = 0;
    std::size_t _indexQuads = 0;
    unsigned _white = 0;
    glm::vec2 _screen{1.0f};
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<GlyphQuad> _glyphs;
    std::vector<Sprite> _sprites;
    std::unordered_map<GlyphAtlas*, AtlasTexture> _atlasTextures;
};

}  // namespace Engine
