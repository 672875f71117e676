#pragma once

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace Engine {

class Collider;
class GameObject;
class World;

// Steps the physics world in the frame's physics phase: transforms are pushed to bodies,
// the world steps, dynamic bodies are pulled back into transforms, then the step's trigger
// and contact events go to the components of both objects. Every collider is checked again
// before each delivery, so handlers may destroy objects or toggle colliders.
class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    PhysicsWorld& Physics() { return *_physics; }
    Collider* ColliderOf(BodyHandle body) const;

    void PhysicsStep(float fixedDeltaTime) override;
    // A new level gets a new Bullet world: the broadphase tree, the pair cache and the body
    // slots of the last one would order its pairs otherwise than a fresh process does.
    void SceneUnloaded() override;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Rebuild(Collider& collider);
    // Re-derives body types after a Rigidbody on `object` changed.
    void RefreshObject(GameObject& object);

private:
    BodyType DesiredType(const Collider& c) const;
    static std::uint32_t OwnerOf(const Collider& c);
    void PushTransforms();
    void Push(Collider& collider);
    void PullTransforms();
    void Deliver(const PhysicsEvent& e);

    World& _world;
    std::unique_ptr<PhysicsWorld> _physics = std::make_unique<PhysicsWorld>();
    std::vector<Ref<Collider>> _byBody;  // by body slot
    // In registration order. A collider leaves through Unregister before it dies, so plain
    // pointers stay valid and the walk each step needs no handle look-ups.
    std::vector<Collider*> _colliders;
};

}  // namespace Engine
