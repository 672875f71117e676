#pragma once

#include "engine/physics/BodyHandle.h"

#include <glm/glm.hpp>

namespace Engine {

struct RaycastHit {
    BodyHandle body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 0;  // along the cast, 0 at its start and 1 at its end
};

}  // namespace Engine
