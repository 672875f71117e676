/*
 * Factories that fill in the fields of one shape kind and leave the rest at their defaults, so
 * shapes can be compared field by field.
 */
#include "engine/physics/CollisionShape.h"

namespace Engine {

CollisionShape CollisionShape::Box(glm::vec3 halfExtents, glm::vec3 center) {
    CollisionShape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

CollisionShape CollisionShape::Sphere(float radius, glm::vec3 center) {
    CollisionShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

CollisionShape CollisionShape::Capsule(float radius, float height, glm::vec3 center) {
    CollisionShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}

CollisionShape CollisionShape::Mesh(TriangleSoup triangles) {
    CollisionShape s;
    s.kind = ShapeKind::Mesh;
    // Const from here on, because copies of the shape and the body built from it hold the same
    // soup.
    s.mesh = std::make_shared<const TriangleSoup>(std::move(triangles));
    return s;
}

}  // namespace Engine
