/*
 * Builds an upright capsule from scaled sizes and limits both lengths when serialized.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Archive.h"

#include <algorithm>

namespace Engine {

CollisionShape CapsuleCollider::Shape(Vec3 scale) const {
    Vec3 s = glm::abs(scale);
    // The larger horizontal scale wins, because a capsule's cross-section has to stay round.
    return CollisionShape::Capsule(radius * std::max(s.x, s.z), height * s.y, center * scale);
}

void CapsuleCollider::Serialize(Archive& a) {
    Collider::Serialize(a);
    a("radius", radius)("height", height);
    RequireSize(a, "radius", Vec3(radius));
    RequireSize(a, "height", Vec3(height));
}

}  // namespace Engine
