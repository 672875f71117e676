#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// Upright capsule; `height` is the full height, caps included.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    CollisionShape Shape(Vec3 scale) const override;
    void Serialize(Archive& a) override;
};

}  // namespace Engine
