#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleSoup.h"

#include <memory>

namespace Engine {

// Triangles in the object's local space; never dynamic. Set `mesh` in code, then Refresh().
class MeshCollider : public Collider {
public:
    std::shared_ptr<const TriangleSoup> mesh;

    CollisionShape Shape(Vec3 scale) const override;
    void AppendTriangles(TriangleSoup& out) const override;
};

}  // namespace Engine
