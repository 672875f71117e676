#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <iterator>

namespace Engine {

namespace {

// Solids count as touching a little before they interpenetrate, so resting contacts that
// hover at the margin still begin once; trigger volumes need a real overlap.
constexpr float kContactDistance = 0.01f;

bool IsDynamic(const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); }

}  // namespace

// Bullet asks this before it stores a broadphase pair, so a refused pair costs no contact work and
// raises no events. Bodies sharing a non-zero owner are refused, and a pair without a dynamic body
// passes only if it involves a trigger.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->getUserIndex2() != 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
    if (IsDynamic(a) || IsDynamic(b)) return true;
    bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    // A kinematic trigger over a static solid is kept; a static trigger over a static solid is
    // dropped, as neither moves.
    return trigger && !(a->isStaticObject() && b->isStaticObject());
}

PhysicsWorld::Impl::Impl() {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setGravity(btVector3(0, -9.81f, 0));
    // Sleeping bodies keep their boxes; moved ones are refreshed where they are moved.
    world->setForceUpdateAllAabbs(false);
    // The cache keeps a bare pointer, so the filter has to live as long as the broadphase.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
    // Bodies leave first, because the Bullet world refers to them by raw pointer while it is torn
    // down.
    slots.ForEachLive([this](Slot& s) {
        if (s.inWorld) world->removeRigidBody(s.body.get());
    });
}

PhysicsWorld::Impl::Slot* PhysicsWorld::Impl::Get(BodyHandle h, const char* op) {
    if (!AcceptHandle(slots.Check(h), "PhysicsWorld", op, "body")) return nullptr;
    return slots.Get(h);
}

const PhysicsWorld::Impl::Slot* PhysicsWorld::Impl::Get(BodyHandle h, const char* op) const {
    return const_cast<Impl*>(this)->Get(h, op);
}

// Rebuilds the slot's Bullet shape. Bullet shapes refer to their parts by raw pointer, so the slot
// owns them: `inner` is the child of an offset compound, `mesh` the data behind a triangle shape.
// Both are freed first, so a body still using them needs them moved out beforehand, as SetShape
// does.
void PhysicsWorld::Impl::BuildShape(Slot& s, const CollisionShape& desc) {
    s.inner.reset();
    s.mesh.reset();
    s.soup.reset();
    std::unique_ptr<btCollisionShape> shape;
    switch (desc.kind) {
        case ShapeKind::Box:
            shape = std::make_unique<btBoxShape>(ToBt(glm::max(desc.halfExtents, glm::vec3(0.001f))));
            break;
        case ShapeKind::Sphere: shape = std::make_unique<btSphereShape>(std::max(desc.radius, 0.001f)); break;
        case ShapeKind::Capsule: {
            float r = std::max(desc.radius, 0.001f);
            // Bullet's capsule height leaves out the caps: radius 0.5 and full height 2 give 1. A
            // height below the diameter gives 0, a sphere.
            shape = std::make_unique<btCapsuleShape>(r, std::max(desc.height - 2 * r, 0.0f));
            break;
        }
        case ShapeKind::Mesh:
            if (!desc.mesh || desc.mesh->TriangleCount() == 0) {
                Log::Warning("PhysicsWorld: mesh shape without triangles collides with nothing");
                s.shape = std::make_unique<btCompoundShape>();
                return;
            }
            // SetType takes a non-null soup as the sign of a mesh body and refuses to make it
            // dynamic.
            s.soup = desc.mesh;
            // Each triangle adds three vertices of its own, as duplicates are not merged below, so
            // 16-bit indices would run out after 21,845 triangles.
            s.mesh = std::make_unique<btTriangleMesh>(true, false);
            for (std::size_t t = 0; t + 2 < desc.mesh->indices.size(); t += 3) {
                const auto& v = desc.mesh->vertices;
                const auto& i = desc.mesh->indices;
                s.mesh->addTriangle(ToBt(v[i[t]]), ToBt(v[i[t + 1]]), ToBt(v[i[t + 2]]), false);
            }
            s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
            return;
    }
    if (desc.center != glm::vec3(0)) {
        // Bullet centres these shapes on the body's origin, so an offset needs a compound around
        // the shape. With a single child a bounding tree is no use, hence `false`.
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(desc.center)), shape.get());
        s.inner = std::move(shape);
        s.shape = std::move(compound);
    } else {
        s.shape = std::move(shape);
    }
}

void PhysicsWorld::Impl::Place(Slot& s, glm::vec3 position, glm::quat rotation, bool refreshBoundsNow) {
    btRigidBody& b = *s.body;
    btTransform t(ToBt(glm::normalize(rotation)), ToBt(position));
    b.setWorldTransform(t);
    // A kinematic body keeps its previous pose here: the step derives its velocity from it.
    if (s.type != BodyType::Kinematic || !s.inWorld) b.setInterpolationWorldTransform(t);
    // Outside the world there is no broadphase box to refresh; AddToWorld makes one from the new
    // pose.
    if (!s.inWorld) return;
    if (s.type != BodyType::Static) b.activate(true);
    // Static bodies sleep while in the world, so the step passes over their boxes; a body just
    // woken gets its box refreshed there.
    if (refreshBoundsNow || s.type == BodyType::Static) world->updateSingleAabb(&b);
}

// Bullet takes mass 0 to mean immovable, so other types get 0 while s.mass keeps the value for a
// return to dynamic. Inertia comes from the current shape, so this runs again after a shape
// change.
void PhysicsWorld::Impl::ApplyMass(Slot& s) {
    btRigidBody& b = *s.body;
    if (s.type == BodyType::Dynamic) {
        btVector3 inertia(0, 0, 0);
        s.shape->calculateLocalInertia(s.mass, inertia);
        b.setMassProps(s.mass, inertia);
    } else {
        b.setMassProps(0, btVector3(0, 0, 0));
    }
    b.updateInertiaTensor();
}

// Brings the Bullet body in line with the slot's type, trigger flag and frozen rotation. Call it
// while the body is out of the world; gravity is left to AddToWorld.
void PhysicsWorld::Impl::ApplyType(Slot& s) {
    btRigidBody& b = *s.body;
    ApplyMass(s);  // before the flags: setMassProps rewrites the static flag
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (s.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    b.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    if (s.type != BodyType::Dynamic) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    }
    // The previous pose starts equal to the current one, so a body that turns kinematic derives no
    // velocity from an old pose.
    b.setInterpolationWorldTransform(b.getWorldTransform());
}

// The flag stops Bullet from handing world gravity to the body when it is added or when the
// world's gravity changes, so it must be set before addRigidBody.
void PhysicsWorld::Impl::ApplyGravity(Slot& s) {
    btRigidBody& b = *s.body;
    if (s.type == BodyType::Dynamic && s.useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world->getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::AddToWorld(Slot& s) {
    if (s.inWorld || !s.enabled) return;
    ApplyGravity(s);
    // Group and mask are given explicitly because Bullet's defaults keep static and kinematic
    // bodies apart, which would lose a kinematic trigger over a static solid.
    world->addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    s.inWorld = true;
    if (s.type == BodyType::Dynamic) {
        s.dynamicIndex = static_cast<std::int32_t>(dynamicSlots.size());
        dynamicSlots.push_back(static_cast<std::uint32_t>(s.body->getUserIndex()));
    }
    if (s.type != BodyType::Static) s.body->activate(true);
}

// Takes the body out, wakes its neighbours and forgets its pairs. A forgotten pair raises no exit,
// and a body added again while still overlapping raises a fresh enter on the next step.
void PhysicsWorld::Impl::RemoveFromWorld(std::uint32_t index) {
    Slot& s = slots[index];
    if (!s.inWorld) return;
    // Whatever rested on it must notice that it is gone.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == s.body.get()   ? m->getBody1()
                                         : m->getBody1() == s.body.get() ? m->getBody0()
                                                                         : nullptr;
        if (other && !other->isStaticObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
    world->removeRigidBody(s.body.get());
    s.inWorld = false;
    if (s.dynamicIndex >= 0) {
        // The last entry moves into the gap and its slot learns the new index: removing 4 from 4,
        // 7, 9 leaves 9, 7. The order may change because Step sorts the moved bodies.
        std::uint32_t last = dynamicSlots.back();
        dynamicSlots[static_cast<std::size_t>(s.dynamicIndex)] = last;
        slots[last].dynamicIndex = s.dynamicIndex;
        dynamicSlots.pop_back();
        s.dynamicIndex = -1;
    }
    ForgetPairs(index);
}

// Without this, the next Step would raise an exit naming a freed slot or the next body placed in
// it.
void PhysicsWorld::Impl::ForgetPairs(std::uint32_t index) {
    auto involves = [index](const Pair& p) { return p.slotA == index || p.slotB == index; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

// A trigger pair names the trigger first; otherwise the older body comes first.
PhysicsWorld::Impl::Pair PhysicsWorld::Impl::MakePair(std::uint32_t ia, std::uint32_t ib, bool trigger) const {
    const Slot& sa = slots[ia];
    const Slot& sb = slots[ib];
    // A solid with serial 1 and a trigger with serial 2 give the pair (2, 1); two solids give (1,
    // 2). The fixed order makes a pair compare equal whichever way round Bullet reports it.
    bool swap = (trigger && sa.trigger != sb.trigger) ? sb.trigger : sb.serial < sa.serial;
    return swap ? Pair{sb.serial, sa.serial, ib, ia} : Pair{sa.serial, sb.serial, ia, ib};
}

// Fills nextPairs with the sorted pairs touching after this step: index 0 for triggers, 1 for
// solid contacts. Trigger pairs come from manifolds and from the dispatcher's own lists. Manifold
// pairs whose bodies both sleep are kept apart, since they tend to repeat from step to step, and
// are merged with the live ones at the end.
void PhysicsWorld::Impl::CollectPairs() {
    for (int k = 0; k < 2; ++k) {
        livePairs[k].clear();
        restingNow[k].clear();
    }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        float limit = trigger ? 0.0f : kContactDistance;
        bool touching = false;
        // A manifold alone is not a touch: Bullet also keeps them for pairs that are merely close,
        // so one contact point must lie under the limit.
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() < limit;
        if (!touching) continue;
        Pair p = MakePair(static_cast<std::uint32_t>(a->getUserIndex()), static_cast<std::uint32_t>(b->getUserIndex()),
                          trigger);
        bool resting = !a->isActive() && !b->isActive();
        (resting ? restingNow : livePairs)[trigger ? 0 : 1].push_back(p);
    }
    for (auto [a, b] : dispatcher.Touching()) livePairs[0].push_back(MakePair(a, b, true));
    // A resting pair counts only if it was already a trigger pair, so bodies at rest keep an
    // overlap but do not begin one. The search relies on triggerPairs being sorted, which erasing
    // from it preserves.
    for (auto [a, b] : dispatcher.Resting())
        if (Pair p = MakePair(a, b, true); std::binary_search(triggerPairs.begin(), triggerPairs.end(), p))
            livePairs[0].push_back(p);
    auto sortUnique = [](std::vector<Pair>& list) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    for (int k = 0; k < 2; ++k) {
        // restingSeen holds the list in the order it was reported, so an unchanged list is
        // recognised without sorting.
        if (restingNow[k] != restingSeen[k]) {
            restingSeen[k].swap(restingNow[k]);
            restingSorted[k] = restingSeen[k];
            sortUnique(restingSorted[k]);
        }
        sortUnique(livePairs[k]);
        // A pair's manifolds share its two bodies, so a pair is resting or live, never both.
        nextPairs[k].clear();
        std::merge(restingSorted[k].begin(), restingSorted[k].end(), livePairs[k].begin(), livePairs[k].end(),
                   std::back_inserter(nextPairs[k]));
    }
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _impl->world->setGravity(ToBt(gravity));
    // Bullet passes new gravity only to active bodies in its world; this loop also reaches
    // sleeping and disabled ones.
    _impl->slots.ForEachLive([this](Impl::Slot& s) { _impl->ApplyGravity(s); });
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->world->getGravity()); }

// The order matters: the settings and shape fill the slot, the Bullet body is built on that shape,
// ApplyType needs both, and AddToWorld comes last and does nothing for a disabled body.
BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
    Impl& im = *_impl;
    const BodyHandle handle = im.slots.Add();
    Impl::Slot& s = im.slots[handle.index];
    // Slots are reused but serials are not, so the serial tells which body is older.
    s.serial = im.nextSerial++;
    s.enabled = desc.enabled;
    s.type = desc.type;
    if (desc.type == BodyType::Dynamic && desc.shape.kind == ShapeKind::Mesh) {
        Log::Warning("PhysicsWorld::CreateBody: a mesh body cannot be dynamic; made kinematic");
        s.type = BodyType::Kinematic;
    }
    s.trigger = desc.isTrigger;
    s.useGravity = desc.useGravity;
    s.freezeRotation = desc.freezeRotation;
    s.mass = desc.mass > 0 ? desc.mass : 1.0f;
    s.userId = desc.userId;
    im.BuildShape(s, desc.shape);

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    info.m_startWorldTransform = btTransform(ToBt(desc.rotation), ToBt(desc.position));
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserIndex(static_cast<int>(handle.index));
    s.body->setUserIndex2(static_cast<int>(desc.owner));
    im.ApplyType(s);
    im.AddToWorld(s);
    return handle;
}

void PhysicsWorld::DestroyBody(BodyHandle h) {
    Impl& im = *_impl;
    Impl::Slot* s = im.Get(h, "DestroyBody");
    if (!s) return;
    // The body leaves the world before it is freed, and is freed before the shapes it points at.
    // Free comes last, as it makes the handle stale.
    im.RemoveFromWorld(h.index);
    s->body.reset();
    s->shape.reset();
    s->inner.reset();
    s->mesh.reset();
    s->soup.reset();
    im.slots.Free(h);
}

bool PhysicsWorld::IsValid(BodyHandle h) const { return _impl->slots.IsLive(h); }

std::size_t PhysicsWorld::BodyCount() const { return _impl->slots.LiveCount(); }

void PhysicsWorld::SetEnabled(BodyHandle h, bool enabled) {
    Impl::Slot* s = _impl->Get(h, "SetEnabled");
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    if (enabled) {
        // Keeps a kinematic body from deriving a velocity across the time it was disabled.
        s->body->setInterpolationWorldTransform(s->body->getWorldTransform());
        _impl->AddToWorld(*s);
    } else {
        _impl->RemoveFromWorld(h.index);
    }
}

bool PhysicsWorld::IsEnabled(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "IsEnabled");
    return s && s->enabled;
}

void PhysicsWorld::SetType(BodyHandle h, BodyType type) {
    Impl::Slot* s = _impl->Get(h, "SetType");
    if (!s || s->type == type) return;
    if (type == BodyType::Dynamic && s->soup) {
        Log::Warning("PhysicsWorld::SetType: a mesh body cannot be dynamic");
        return;
    }
    bool wasIn = s->inWorld;
    _impl->RemoveFromWorld(h.index);  // the broadphase filter and body lists depend on the type
    s->type = type;
    _impl->ApplyType(*s);
    if (wasIn) _impl->AddToWorld(*s);
}

BodyType PhysicsWorld::Type(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "Type");
    return s ? s->type : BodyType::Static;
}

void PhysicsWorld::SetKinematic(BodyHandle h, bool kinematic) {
    SetType(h, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

bool PhysicsWorld::IsKinematic(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "IsKinematic");
    return s && s->type == BodyType::Kinematic;
}

// Adding the body again makes Bullet ask PairFilter anew, whose answer depends on the trigger
// flag, and drops pairs recorded under the old kind.
void PhysicsWorld::SetTrigger(BodyHandle h, bool trigger) {
    Impl::Slot* s = _impl->Get(h, "SetTrigger");
    if (!s || s->trigger == trigger) return;
    bool wasIn = s->inWorld;
    _impl->RemoveFromWorld(h.index);
    s->trigger = trigger;
    _impl->ApplyType(*s);
    if (wasIn) _impl->AddToWorld(*s);
}

bool PhysicsWorld::IsTrigger(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "IsTrigger");
    return s && s->trigger;
}

void PhysicsWorld::SetShape(BodyHandle h, const CollisionShape& shape) {
    Impl::Slot* s = _impl->Get(h, "SetShape");
    if (!s) return;
    if (shape.kind == ShapeKind::Mesh && s->type == BodyType::Dynamic) {
        Log::Warning("PhysicsWorld::SetShape: a dynamic body cannot take a mesh shape");
        return;
    }
    bool wasIn = s->inWorld;
    _impl->RemoveFromWorld(h.index);
    // The Bullet body points at the old shape until setCollisionShape, so the old parts are held
    // here; BuildShape would free them too early.
    auto oldShape = std::move(s->shape);
    auto oldInner = std::move(s->inner);
    auto oldMesh = std::move(s->mesh);
    _impl->BuildShape(*s, shape);
    s->body->setCollisionShape(s->shape.get());
    _impl->ApplyMass(*s);
    if (wasIn) _impl->AddToWorld(*s);
}

glm::vec3 PhysicsWorld::Position(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "Position");
    return s ? ToGlm(s->body->getWorldTransform().getOrigin()) : glm::vec3(0);
}

glm::quat PhysicsWorld::Rotation(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "Rotation");
    return s ? ToGlm(s->body->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

// Refreshes the broadphase box at once, so a raycast before the next step finds the body in its
// new place. StagePose leaves that to the step for bodies that are not static.
void PhysicsWorld::SetPose(BodyHandle h, glm::vec3 position, glm::quat rotation) {
    if (Impl::Slot* s = _impl->Get(h, "SetPose")) _impl->Place(*s, position, rotation, true);
}

void PhysicsWorld::StagePose(BodyHandle h, glm::vec3 position, glm::quat rotation) {
    if (Impl::Slot* s = _impl->Get(h, "StagePose")) _impl->Place(*s, position, rotation, false);
}

void PhysicsWorld::SetPosition(BodyHandle h, glm::vec3 position) {
    // Checked first so that a stale handle logs one warning under this name, not another from
    // Rotation.
    if (IsValid(h))
        SetPose(h, position, Rotation(h));
    else
        _impl->Get(h, "SetPosition");
}

void PhysicsWorld::SetRotation(BodyHandle h, glm::quat rotation) {
    if (IsValid(h))
        SetPose(h, Position(h), rotation);
    else
        _impl->Get(h, "SetRotation");
}

glm::vec3 PhysicsWorld::Velocity(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "Velocity");
    return s ? ToGlm(s->body->getLinearVelocity()) : glm::vec3(0);
}

void PhysicsWorld::SetVelocity(BodyHandle h, glm::vec3 v) {
    Impl::Slot* s = _impl->Get(h, "SetVelocity");
    if (!s || s->type != BodyType::Dynamic) return;
    s->body->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set.
    if (v != glm::vec3(0) && s->inWorld) s->body->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "AngularVelocity");
    return s ? ToGlm(s->body->getAngularVelocity()) : glm::vec3(0);
}

void PhysicsWorld::SetAngularVelocity(BodyHandle h, glm::vec3 v) {
    Impl::Slot* s = _impl->Get(h, "SetAngularVelocity");
    if (!s || s->type != BodyType::Dynamic) return;
    // The angular factor scales impulses, not a velocity set directly, so a frozen body is given
    // zero here.
    s->body->setAngularVelocity(s->freezeRotation ? btVector3(0, 0, 0) : ToBt(v));
    if (v != glm::vec3(0) && s->inWorld) s->body->activate(true);
}

void PhysicsWorld::AddVelocityChange(BodyHandle h, glm::vec3 change) {
    if (Impl::Slot* s = _impl->Get(h, "AddVelocityChange"); s && s->type == BodyType::Dynamic)
        SetVelocity(h, ToGlm(s->body->getLinearVelocity()) + change);
}

void PhysicsWorld::AddAngularVelocityChange(BodyHandle h, glm::vec3 change) {
    if (Impl::Slot* s = _impl->Get(h, "AddAngularVelocityChange"); s && s->type == BodyType::Dynamic)
        SetAngularVelocity(h, ToGlm(s->body->getAngularVelocity()) + change);
}

void PhysicsWorld::SetUseGravity(BodyHandle h, bool useGravity) {
    Impl::Slot* s = _impl->Get(h, "SetUseGravity");
    if (!s) return;
    s->useGravity = useGravity;
    _impl->ApplyGravity(*s);
    if (s->inWorld && s->type == BodyType::Dynamic) s->body->activate(true);
}

bool PhysicsWorld::UsesGravity(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "UsesGravity");
    return s && s->useGravity;
}

void PhysicsWorld::SetFreezeRotation(BodyHandle h, bool freeze) {
    Impl::Slot* s = _impl->Get(h, "SetFreezeRotation");
    if (!s) return;
    s->freezeRotation = freeze;
    s->body->setAngularFactor(freeze ? 0.0f : 1.0f);
    // The factor only stops new spin; what the body already has must be cleared.
    if (freeze) s->body->setAngularVelocity(btVector3(0, 0, 0));
}

bool PhysicsWorld::FreezesRotation(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "FreezesRotation");
    return s && s->freezeRotation;
}

void PhysicsWorld::SetMass(BodyHandle h, float mass) {
    Impl::Slot* s = _impl->Get(h, "SetMass");
    // A mass of zero or less is ignored here, whereas CreateBody turns it into 1.
    if (!s || mass <= 0) return;
    s->mass = mass;
    if (s->type == BodyType::Dynamic) _impl->ApplyMass(*s);
}

void PhysicsWorld::SetFriction(BodyHandle h, float friction) {
    if (Impl::Slot* s = _impl->Get(h, "SetFriction")) s->body->setFriction(friction);
}

float PhysicsWorld::Friction(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "Friction");
    return s ? s->body->getFriction() : 0.0f;
}

void PhysicsWorld::SetUserId(BodyHandle h, std::uint64_t id) {
    if (Impl::Slot* s = _impl->Get(h, "SetUserId")) s->userId = id;
}

std::uint64_t PhysicsWorld::UserId(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "UserId");
    return s ? s->userId : 0;
}

bool PhysicsWorld::IsSleeping(BodyHandle h) const {
    const Impl::Slot* s = _impl->Get(h, "IsSleeping");
    // Bullet keeps static bodies inactive too, so they are ruled out by type.
    return s && s->inWorld && s->type != BodyType::Static && !s->body->isActive();
}

void PhysicsWorld::WakeUp(BodyHandle h) {
    if (Impl::Slot* s = _impl->Get(h, "WakeUp"); s && s->inWorld && s->type != BodyType::Static)
        s->body->activate(true);
}

namespace {

// Finds the nearest hit while passing through triggers and one chosen body, both turned away
// before their shapes are tested.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore && o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* ignore;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 from, glm::vec3 to, BodyHandle ignore) const {
    const btCollisionObject* skip = IsValid(ignore) ? _impl->slots[ignore.index].body.get() : nullptr;
    SolidRayCallback cb(ToBt(from), ToBt(to), skip);
    _impl->world->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return std::nullopt;
    return RaycastHit{_impl->HandleOf(cb.m_collisionObject), ToGlm(cb.m_hitPointWorld),
                      ToGlm(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction};
}

namespace {

// Calls `f` for each pair of sorted `a` missing from sorted `b`.
template <class F>
void ForEachMissing(const std::vector<PhysicsWorld::Impl::Pair>& a, const std::vector<PhysicsWorld::Impl::Pair>& b,
                    F&& f) {
    // One pass over both lists, as j only moves forward; this is why both must be sorted. With a =
    // 1, 3, 5 and b = 3, 4, f is called for 1 and 5.
    auto j = b.begin();
    for (const auto& p : a) {
        while (j != b.end() && *j < p) ++j;
        if (j == b.end() || !(*j == p)) f(p);
    }
}

}  // namespace

const std::vector<PhysicsEvent>& PhysicsWorld::Step(float dt) {
    Impl& im = *_impl;
    im.events.clear();
    im.dispatcher.ClearPairs();
    // With zero substeps Bullet advances once by the whole dt instead of splitting it, so the
    // caller sets the step length.
    im.world->stepSimulation(dt, 0, dt);

    im.movedBodies.clear();
    for (std::uint32_t slot : im.dynamicSlots)
        if (im.slots[slot].body->isActive()) im.movedBodies.push_back(im.HandleOf(slot));
    // In creation order, as bodies were made: a parent's body is pulled before its child's.
    std::sort(im.movedBodies.begin(), im.movedBodies.end(),
              [&im](BodyHandle x, BodyHandle y) { return im.slots[x.index].serial < im.slots[y.index].serial; });

    im.CollectPairs();
    auto emit = [&im](PhysicsEventType type) {
        return [&im, type](const Impl::Pair& p) {
            im.events.push_back(
                {type, im.HandleOf(p.slotA), im.HandleOf(p.slotB), im.slots[p.slotA].userId, im.slots[p.slotB].userId});
        };
    };
    std::vector<Impl::Pair>& triggers = im.nextPairs[0];
    std::vector<Impl::Pair>& contacts = im.nextPairs[1];
    // Old pairs missing from the new list have ended, and new ones missing from the old list have
    // begun. Solid contacts report only their beginning.
    ForEachMissing(im.triggerPairs, triggers, emit(PhysicsEventType::TriggerExit));
    ForEachMissing(triggers, im.triggerPairs, emit(PhysicsEventType::TriggerEnter));
    ForEachMissing(contacts, im.contactPairs, emit(PhysicsEventType::ContactBegin));
    // The new lists become the ones the next step compares against; the old storage is kept for
    // reuse.
    im.triggerPairs.swap(triggers);
    im.contactPairs.swap(contacts);
    return im.events;
}

// The same buffer Step returned, valid until the next Step clears it.
const std::vector<PhysicsEvent>& PhysicsWorld::LastEvents() const { return _impl->events; }

const std::vector<BodyHandle>& PhysicsWorld::MovedBodies() const { return _impl->movedBodies; }

}  // namespace Engine
