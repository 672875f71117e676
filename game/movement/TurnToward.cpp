/*
 * Turns a transform about the vertical by a capped angle and lands exactly on the goal once it is
 * within reach.
 */
#include "game/movement/TurnToward.h"

#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Vorn {

using namespace Engine;

void TurnToward(Transform& transform, Vec3 direction, float maxDegrees) {
    direction.y = 0;
    if (glm::length(direction) <= 0.1f) return;
    // Yaw about world up; +Z is forward.
    Vec3 d = glm::normalize(direction);
    // A direction of (1, 0, 0) gives a yaw of 90 degrees.
    Quat goal = glm::angleAxis(std::atan2(d.x, d.z), Vec3(0, 1, 0));
    Quat current = transform.rotation();
    // A quaternion and its negative are the same rotation, so abs picks the shorter way round; min
    // keeps rounding from taking acos out of its domain.
    float cosHalf = std::min(1.0f, std::abs(glm::dot(current, goal)));
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= maxDegrees || angle < 1e-4f) {
        transform.SetRotation(goal);
        return;
    }
    // With 90 degrees to go and a limit of 18, this covers a fifth of the way.
    transform.SetRotation(glm::slerp(current, goal, maxDegrees / angle));
}

}  // namespace Vorn
