#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyHandle.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PoseWatch.h"

namespace Engine {

class Archive;
class Rigidbody;
struct TriangleSoup;

// A collision volume on a scene object; its body lives while the collider is active and
// enabled. Without a Rigidbody on its object it is static, and turns kinematic once moved
// (a child of a Rigidbody's object follows it kinematically from the start).
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};
    bool walkable = false;  // navigation meshes are built from walkable colliders

    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    void SetTrigger(bool trigger);
    // Rebuilds the body; box, sphere and capsule fields are picked up each step without it.
    void Refresh();
    BodyHandle Body() const { return _body; }
    Rigidbody* attachedRigidbody() const;

    // The shape for the given world scale of the object.
    virtual CollisionShape Shape(Vec3 scale) const = 0;
    // World-space triangles of the shape for navigation; nothing for round shapes.
    virtual void AppendTriangles(TriangleSoup& /*out*/) const {}

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Reading: fails `field` when a length of the shape is beyond what the physics world can
    // hold (a course is a few hundred metres; 1e23 stalls the broadphase for ever).
    static void RequireSize(Archive& a, const char* field, Vec3 lengths);

private:
    friend class PhysicsSystem;
    BodyHandle _body;
    bool _moved = false;
    std::int32_t _listIndex = -1;  // in PhysicsSystem's list while registered
    Vec3 _syncedPosition{0, 0, 0};
    Quat _syncedRotation{1, 0, 0, 0};
    Vec3 _syncedScale{1, 1, 1};
    CollisionShape _syncedShape;
    PoseWatch _poseWatch;
};

}  // namespace Engine
