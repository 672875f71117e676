/*
 * Supplies a triangle soup to physics and navigation.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

CollisionShape MeshCollider::Shape(Vec3 scale) const {
    TriangleSoup scaled;
    // Only scale is baked into the vertices; position and rotation reach the body separately.
    if (mesh) scaled.Append(*mesh, glm::scale(glm::mat4(1), scale));
    return CollisionShape::Mesh(std::move(scaled));
}

void MeshCollider::AppendTriangles(TriangleSoup& out) const {
    if (mesh) out.Append(*mesh, transform().LocalToWorld());
}

}  // namespace Engine
