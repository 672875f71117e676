#pragma once

#include "engine/physics/CollisionShape.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Engine {

enum class BodyType { Static, Dynamic, Kinematic };

// Everything PhysicsWorld::CreateBody needs; every field can be changed later by handle.
struct BodyDesc {
    CollisionShape shape;
    BodyType type = BodyType::Static;
    bool isTrigger = false;  // overlaps are reported, nothing is pushed
    bool enabled = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float mass = 1.0f;
    float friction = 0.5f;
    float restitution = 0.0f;
    bool useGravity = true;
    bool freezeRotation = false;  // angular factor 0: contacts never tip the body over
    std::uint64_t userId = 0;
    // Bodies of one non-zero owner (a rigidbody and the colliders it carries) never meet.
    std::uint32_t owner = 0;
};

}  // namespace Engine
