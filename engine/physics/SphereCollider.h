/*
 * A ball-shaped collider whose radius is kept before the object's scale applies.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    CollisionShape Shape(Vec3 scale) const override;
    void Serialize(Archive& a) override;
};

}  // namespace Engine
