#pragma once

#include "engine/physics/TriangleSoup.h"

#include <glm/glm.hpp>

#include <memory>

namespace Engine {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// What a body collides as. `center` offsets the shape from the body's origin.
struct CollisionShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.0f;  // capsule: full height along y, both caps included
    glm::vec3 center{0.0f};
    std::shared_ptr<const TriangleSoup> mesh;  // shared so copies of a desc stay cheap

    static CollisionShape Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0));
    static CollisionShape Sphere(float radius, glm::vec3 center = glm::vec3(0));
    static CollisionShape Capsule(float radius, float height, glm::vec3 center = glm::vec3(0));
    // Static or kinematic bodies only.
    static CollisionShape Mesh(TriangleSoup triangles);
};

}  // namespace Engine
