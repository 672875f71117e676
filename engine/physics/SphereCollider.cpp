/*
 * Gives a sphere shape scaled by its object and saves the unscaled radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Archive.h"

#include <algorithm>

namespace Engine {

CollisionShape SphereCollider::Shape(Vec3 scale) const {
    Vec3 s = glm::abs(scale);
    // The largest axis wins: radius 0.5 at scale (1, -3, 2) becomes 1.5.
    return CollisionShape::Sphere(radius * std::max({s.x, s.y, s.z}), center * scale);
}

void SphereCollider::Serialize(Archive& a) {
    Collider::Serialize(a);
    a("radius", radius);
    RequireSize(a, "radius", Vec3(radius));
}

}  // namespace Engine
