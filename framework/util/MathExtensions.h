#pragma once

#include <glm/glm.hpp>

#include <cmath>

namespace Zarvik {

class MathExtensions {
public:
    static float Frac(float value) { return value - std::floor(value); }
    // Each coordinate between the two borders, which may come in either order.
    template <glm::length_t N>
    static glm::vec<N, float> Clamp(glm::vec<N, float> value, glm::vec<N, float> topRightBorder,
                                    glm::vec<N, float> bottomLeftBorder) {
        return glm::clamp(value, glm::min(topRightBorder, bottomLeftBorder),
                          glm::max(topRightBorder, bottomLeftBorder));
    }
};

}  // namespace Zarvik
