#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// The mipmap levels of an RGBA8 image, each a 2x2 box filter of the one above, down to 1x1.
// Made on the CPU: a software GL builds each level with a draw of its own, which costs far
// more than the arithmetic for the small images sprites are.
struct MipChain {
    struct Level {
        glm::ivec2 size;
        std::vector<std::uint8_t> rgba;
    };

    // Levels below the image itself; an image of 1x1 has none.
    static std::vector<Level> Below(const std::uint8_t* rgba, glm::ivec2 size);
};

}  // namespace Engine
