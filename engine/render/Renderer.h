#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

struct RenderStats {
    std::uint32_t drawCalls = 0;
    std::uint64_t triangles = 0;
};

// Draws one RenderFrame per call. The GL implementation is GlRenderer; headless runs use
// NullRenderer, which draws nothing but measures text and sprites the same way.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Draw(const RenderFrame& frame) = 0;
    // Counters of the last Draw.
    virtual RenderStats Stats() const = 0;

    virtual MeshId CreateMesh(const MeshData& mesh) = 0;
    // 0 when the image cannot be read (logged).
    virtual SpriteId LoadSprite(const std::string& pngPath) = 0;
    virtual glm::ivec2 SpriteSize(SpriteId sprite) const = 0;

    virtual glm::vec2 MeasureText(std::string_view text, float pixelSize, FontStyle style = FontStyle::Regular) = 0;
    virtual float LineHeight(float pixelSize, FontStyle style = FontStyle::Regular) = 0;

    // Writes the default framebuffer as a PNG; false when there is none or writing failed.
    virtual bool Screenshot(const std::string& pngPath) = 0;
};

}  // namespace Engine
