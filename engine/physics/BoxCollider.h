/*
 * A box collider whose size holds full edge lengths before scaling; Shape does the halving.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    CollisionShape Shape(Vec3 scale) const override;
    void AppendTriangles(TriangleSoup& out) const override;
    void Serialize(Archive& a) override;
};

}  // namespace Engine
