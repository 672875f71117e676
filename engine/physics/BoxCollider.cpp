/*
 * Turns a size and centre into a physics box, or into world-space triangles.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Archive.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriangleSoup.h"

namespace Engine {

CollisionShape BoxCollider::Shape(Vec3 scale) const {
    // The absolute value keeps mirrored objects valid: size 2 at scale -3 gives half extent 3.
    return CollisionShape::Box(glm::abs(size * scale) * 0.5f, center * scale);
}

void BoxCollider::AppendTriangles(TriangleSoup& out) const {
    TriangleSoup box;
    box.AddBox(center, size * 0.5f);
    out.Append(box, transform().LocalToWorld());
}

void BoxCollider::Serialize(Archive& a) {
    Collider::Serialize(a);
    a("size", size);
    RequireSize(a, "size", size);
}

}  // namespace Engine
