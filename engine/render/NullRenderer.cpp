/*
 * Keeps only the sizes of sprites, which stbi_info reads from the image header without decoding
 * the pixels.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

#include <stb_image.h>

namespace Engine {

SpriteId NullRenderer::LoadSprite(const std::string& pngPath) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(pngPath.c_str(), &width, &height, &channels)) {
        Log::Error("Renderer: cannot read sprite {}: {}", pngPath, stbi_failure_reason());
        return 0;
    }
    _spriteSizes.push_back({width, height});
    // The size after the push is the id, so ids start at 1 and 0 stays free to mean none.
    return static_cast<SpriteId>(_spriteSizes.size());
}

glm::ivec2 NullRenderer::SpriteSize(SpriteId sprite) const {
    if (sprite == 0 || sprite > _spriteSizes.size()) return glm::ivec2(0);
    return _spriteSizes[sprite - 1];
}

}  // namespace Engine
