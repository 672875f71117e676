#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Decodes a sprite's PNG as the renderer would, without a GL context: "" when it reads,
// else why not.
std::string SpriteFileProblem(const std::filesystem::path& file);

}  // namespace Engine
