#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Transform;
}

namespace Vorn {

// Turns `transform` toward the horizontal part of `direction` by at most `maxDegrees`;
// a direction no longer than 0.1 leaves the heading as it is.
void TurnToward(Engine::Transform& transform, Engine::Vec3 direction, float maxDegrees);

}  // namespace Vorn
