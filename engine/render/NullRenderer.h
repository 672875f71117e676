/*
 * A renderer for running without graphics: drawing does nothing and the counters stay zero, while
 * text is measured through a real font library and sprites report their real sizes. Callers can
 * therefore lay out a UI as usual.
 */
#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

// Ignores frames. Fonts load only when text is first measured.
class NullRenderer final : public Renderer {
public:
    void Draw(const RenderFrame&) override {}
    RenderStats Stats() const override { return {}; }
    // The geometry is dropped; only a fresh id is handed out, starting after the built-in meshes.
    MeshId CreateMesh(const MeshData&) override { return _nextMesh++; }
    SpriteId LoadSprite(const std::string& pngPath) override;
    glm::ivec2 SpriteSize(SpriteId sprite) const override;
    glm::vec2 MeasureText(std::string_view text, float pixelSize, FontStyle style = FontStyle::Regular) override {
        return _fonts.MeasureText(text, pixelSize, style);
    }
    float LineHeight(float pixelSize, FontStyle style = FontStyle::Regular) override {
        return _fonts.LineHeight(pixelSize, style);
    }
    bool Screenshot(const std::string&) override { return false; }

private:
    FontLibrary _fonts;
    MeshId _nextMesh = BuiltinMesh::Count;
    std::vector<glm::ivec2> _spriteSizes;
};

}  // namespace Engine
