/*
 * Checks an image by decoding it in full to four channels, then frees the pixels and keeps only
 * the verdict.
 */
#include "engine/render/SpriteFile.h"

#include <stb_image.h>

namespace Engine {

std::string SpriteFileProblem(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) return std::string("not a PNG image: ") + stbi_failure_reason();
    stbi_image_free(pixels);
    return "";
}

}  // namespace Engine
