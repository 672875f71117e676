/*
 * Keeps collider components and physics bodies in step. Registration makes a body from the
 * collider's transform and settings, then records the collider by body slot and in a list. Each
 * step pushes changed transforms to the bodies, steps the world, pulls moved bodies back and
 * delivers the events. The synced pose, scale and shape on a collider tell a real change from the
 * system's own writes. _byBody and _colliders must change together with the collider's handle and
 * list index.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Engine {

PhysicsSystem::PhysicsSystem(World& world) : _world(world) {}
PhysicsSystem::~PhysicsSystem() = default;

// A slot can pass to a later body, so the collider found by index must still hold this very
// handle.
Collider* PhysicsSystem::ColliderOf(BodyHandle body) const {
    if (!_physics->IsValid(body) || body.index >= _byBody.size()) return nullptr;
    Collider* c = _byBody[body.index].Get();
    return c && c->_body == body ? c : nullptr;
}

BodyType PhysicsSystem::DesiredType(const Collider& c) const {
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    // Only the one collider that the rigidbody names as its body can be dynamic; the object's
    // other colliders follow kinematically.
    if (rb && rb->enabled() && rb->BodyCollider() == &c)
        return rb->isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (rb && rb->enabled()) return BodyType::Kinematic;
    for (GameObject* o = c.gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Rigidbody>()) return BodyType::Kinematic;
    return c._moved ? BodyType::Kinematic : BodyType::Static;
}

// The nearest object up from the collider's that has a rigidbody: a racer's pickup volume
// belongs to the racer and never meets its body. Live objects have distinct indices.
std::uint32_t PhysicsSystem::OwnerOf(const Collider& c) {
    // The index is raised by one, so object 0 gives owner 1 and zero keeps meaning no owner.
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->GetComponent<Rigidbody>()) return o->Handle().index + 1;
    return 0;
}

void PhysicsSystem::Register(Collider& c) {
    // A repeated call does nothing while the body lives, which keeps the collider from being
    // listed twice.
    if (_physics->IsValid(c._body)) return;
    Transform& t = c.transform();
    BodyDesc d;
    c._syncedPosition = t.position();
    c._syncedRotation = t.rotation();
    c._syncedScale = t.lossyScale();
    // The pose just read becomes the baseline, so the next push does not take it for a move.
    c._poseWatch.Mark();
    d.shape = c.Shape(c._syncedScale);
    c._syncedShape = d.shape;
    d.position = c._syncedPosition;
    d.rotation = c._syncedRotation;
    d.isTrigger = c.isTrigger;
    d.type = DesiredType(c);
    if (Rigidbody* rb = c.GetComponent<Rigidbody>(); rb && rb->BodyCollider() == &c) {
        d.mass = rb->mass;
        d.useGravity = rb->useGravity;
        d.freezeRotation = rb->freezeRotation;
    }
    ObjectHandle id = c.Handle();
    // Index in the high half, generation in the low: index 3 with generation 2 gives 0x300000002.
    d.userId = (std::uint64_t(id.index) << 32) | id.generation;
    d.owner = OwnerOf(c);
    c._body = _physics->CreateBody(d);
    if (_byBody.size() <= c._body.index) _byBody.resize(c._body.index + 1);
    _byBody[c._body.index] = Ref<Collider>(&c);
    c._listIndex = static_cast<std::int32_t>(_colliders.size());
    _colliders.push_back(&c);
}

void PhysicsSystem::Unregister(Collider& c) {
    if (_physics->IsValid(c._body)) {
        _byBody[c._body.index].Reset();
        _physics->DestroyBody(c._body);
    }
    c._body = {};
    // Swapped out rather than erased: a level's thousands of blocks leave in their first frame.
    if (c._listIndex >= 0) {
        // The last entry fills the gap and learns its new index: removing A from A, B, C leaves C,
        // B. If c is itself last, it is written onto itself and popped.
        Collider* last = _colliders.back();
        _colliders[static_cast<std::size_t>(c._listIndex)] = last;
        last->_listIndex = c._listIndex;
        _colliders.pop_back();
        c._listIndex = -1;
    }
}

void PhysicsSystem::SceneUnloaded() {
    std::vector<Collider*> survivors = std::move(_colliders);
    _colliders.clear();
    _byBody.clear();
    glm::vec3 gravity = _physics->Gravity();
    _physics = std::make_unique<PhysicsWorld>();
    _physics->SetGravity(gravity);
    // Colliders of persistent objects outlive the level; they are made again in their order.
    for (Collider* c : survivors) {
        // The old handle belongs to the world just destroyed. Left in place, it could match a body
        // of the new world and make Register return early.
        c->_body = {};
        c->_listIndex = -1;
        Register(*c);
    }
}

void PhysicsSystem::Rebuild(Collider& c) {
    Unregister(c);
    if (c.isActiveAndEnabled()) Register(c);
}

void PhysicsSystem::RefreshObject(GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>())
        if (_physics->IsValid(c->_body)) {
            Rigidbody* rb = c->GetComponent<Rigidbody>();
            if (rb && rb->BodyCollider() == c) {
                _physics->SetMass(c->_body, rb->mass);
                _physics->SetUseGravity(c->_body, rb->useGravity);
                _physics->SetFreezeRotation(c->_body, rb->freezeRotation);
            }
            _physics->SetType(c->_body, DesiredType(*c));
        }
}

void PhysicsSystem::PushTransforms() {
    for (Collider* c : _colliders) Push(*c);
}

void PhysicsSystem::Push(Collider& c) {
    Transform& t = c.transform();
    // No change stamped up the chain means an unchanged world pose and scale.
    bool moved = c._poseWatch.Changed(t);
    Vec3 scale = moved ? t.lossyScale() : c._syncedScale;
    bool rescaled = scale != c._syncedScale;
    // Meshes are looked at only after a scale change, since Shape copies all their triangles; the
    // other kinds are cheap to rebuild and compare.
    if (rescaled || c._syncedShape.kind != ShapeKind::Mesh) {
        CollisionShape shape = c.Shape(scale);
        const CollisionShape& old = c._syncedShape;
        bool changed = rescaled || shape.kind != old.kind || shape.halfExtents != old.halfExtents ||
                       shape.radius != old.radius || shape.height != old.height || shape.center != old.center;
        if (changed) {
            c._syncedScale = scale;
            c._syncedShape = shape;
            _physics->SetShape(c._body, shape);
        }
    }
    if (!moved) return;
    Vec3 p = t.position();
    Quat q = t.rotation();
    // A stamp without a real pose change ends here, because staging a pose would wake the body.
    if (p == c._syncedPosition && q == c._syncedRotation) return;
    c._syncedPosition = p;
    c._syncedRotation = q;
    if (!c._moved && _physics->Type(c._body) == BodyType::Static) {
        c._moved = true;  // a static collider that moves costs less as a kinematic one
        _physics->SetType(c._body, DesiredType(c));
    }
    _physics->StagePose(c._body, p, q);
}

void PhysicsSystem::PullTransforms() {
    for (BodyHandle body : _physics->MovedBodies()) {
        Collider* c = ColliderOf(body);
        if (!c) continue;
        c->transform().SetPositionAndRotation(_physics->Position(body), _physics->Rotation(body));
        // Reading the world pose back through the parents can round; compare against that.
        c->_syncedPosition = c->transform().position();
        c->_syncedRotation = c->transform().rotation();
        c->_poseWatch.Mark();  // the body's own move is no news to the next push
    }
}

void PhysicsSystem::PhysicsStep(float dt) {
    PushTransforms();
    // A copy, because the returned buffer belongs to the world and is cleared by its next step.
    std::vector<PhysicsEvent> events = _physics->Step(dt);
    PullTransforms();
    for (const PhysicsEvent& e : events) Deliver(e);
}

void PhysicsSystem::Deliver(const PhysicsEvent& e) {
    Ref<Collider> a(ColliderOf(e.a)), b(ColliderOf(e.b));
    if (!a || !b) return;
    auto send = [&](const Ref<Collider>& self, const Ref<Collider>& other, BodyHandle selfBody, BodyHandle otherBody) {
        if (!self || !other) return;
        // Weak references are gathered first, as a handler may change the component list while it
        // is being walked.
        std::vector<Ref<Component>> targets;
        for (auto& c : self->gameObject().components()) targets.emplace_back(c.get());
        for (const Ref<Component>& target : targets) {
            // Earlier handlers may have destroyed or switched off either side.
            if (!self || !other || ColliderOf(selfBody) != self.Get() || ColliderOf(otherBody) != other.Get()) return;
            Component* c = target.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            switch (e.type) {
                case PhysicsEventType::TriggerEnter: c->OnTriggerEnter(*other); break;
                case PhysicsEventType::TriggerExit: c->OnTriggerExit(*other); break;
                case PhysicsEventType::ContactBegin: c->OnContact(*other); break;
            }
        }
    };
    // The event's first side hears of it first, and what its handlers do can cancel the second
    // delivery.
    send(a, b, e.a, e.b);
    send(b, a, e.b, e.a);
}

}  // namespace Engine
