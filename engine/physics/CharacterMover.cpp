#include "engine/physics/CharacterMover.h"

#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && o->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we are already leaving must not stop us (touching ones report fraction 0).
        if (n.dot(direction) > -0.01f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }

    const btCollisionObject* self;
    btVector3 direction;
};

struct Hit {
    float distance;  // along the sweep, before the skin
    glm::vec3 normal;
    glm::vec3 point;
};

struct Outcome {
    glm::vec3 pos;
    unsigned flags = CharacterMover::None;
    bool grounded = false;
    bool steep = false;  // came down on ground too steep to stand on
};

// One Move call: the capsule swept from where the mover stands, tried with or without a step.
class MoveAttempt {
public:
    MoveAttempt(PhysicsWorld& world, BodyHandle body, const CharacterMover::Settings& settings, glm::vec3 position,
                bool grounded, glm::vec3 delta)
        : _world(world),
          _impl(world.Internal()),
          _self(_impl.slots[body.index].body.get()),
          _body(body),
          _settings(settings),
          _skin(settings.skinWidth),
          // Swept a little thinner than the body so a capsule resting on the ground starts clear of it.
          _shape(std::max(settings.radius - _skin, 0.01f), std::max(settings.height - 2 * settings.radius, 0.0f)),
          _cosLimit(std::cos(glm::radians(settings.slopeLimit))),
          _start(position),
          _grounded(grounded),
          _delta(delta),
          _horizontal(delta.x, 0, delta.z) {}

    bool Moving() const { return glm::length(_horizontal) > 1e-6f; }

    // Up by `lift` (the move's own rise plus any step), across with sliding, then down again.
    Outcome Run(float stepLift) {
        Outcome out{_start};
        float lifted = Rise(out, std::max(_delta.y, 0.0f) + stepLift);
        Slide(out);
        Drop(out, lifted + std::max(-_delta.y, 0.0f));
        return out;
    }

private:
    std::optional<Hit> Sweep(glm::vec3 from, glm::vec3 motion) {
        float length = glm::length(motion);
        if (length < 1e-6f) return std::nullopt;
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + motion));
        SweepCallback cb(a.getOrigin(), b.getOrigin(), _self);
        _impl.world->convexSweepTest(&_shape, a, b, cb, 0.0f);
        if (!cb.hasHit()) return std::nullopt;
        return Hit{cb.m_closestHitFraction * length, ToGlm(cb.m_hitNormalWorld.normalized()),
                   ToGlm(cb.m_hitPointWorld)};
    }

    // Moves as far as the sweep allows, stopping `skin` short of what it hits.
    std::optional<Hit> Advance(glm::vec3& pos, glm::vec3 motion) {
        auto hit = Sweep(pos, motion);
        float length = glm::length(motion);
        if (!hit) {
            pos += motion;
            return std::nullopt;
        }
        pos += motion / length * std::max(hit->distance - _skin, 0.0f);
        return hit;
    }

    // The round bottom meets a step's edge with a tilted normal; what counts is the surface
    // just inside that edge.
    bool WalkableEdge(const Hit& hit) const {
        glm::vec3 inward(-hit.normal.x, 0, -hit.normal.z);
        if (glm::length(inward) < 1e-4f) return false;
        glm::vec3 probe = hit.point + glm::normalize(inward) * 0.02f;
        auto below = _world.Raycast(probe + glm::vec3(0, 0.05f, 0), probe - glm::vec3(0, 0.05f, 0), _body);
        return below && below->normal.y >= _cosLimit &&
               hit.point.y <= _start.y - _settings.height / 2 + _settings.stepHeight + _skin;
    }

    // Returns how far it rose.
    float Rise(Outcome& out, float lift) {
        float startY = out.pos.y;
        auto hit = Advance(out.pos, glm::vec3(0, lift, 0));
        if (hit && _delta.y > 0) out.flags |= CharacterMover::Above;
        return out.pos.y - startY;
    }

    void Slide(Outcome& out) {
        glm::vec3& pos = out.pos;
        glm::vec3 remaining = _horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-5f; ++i) {
            glm::vec3 before = pos;
            auto hit = Advance(pos, remaining);
            if (!hit) break;
            out.flags |= CharacterMover::Sides;
            remaining -= pos - before;
            glm::vec3 n(hit->normal.x, 0, hit->normal.z);
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
            remaining -= glm::dot(remaining, n) * n;
        }
    }

    // Down by `wanted`, the rise undone plus the move's own fall.
    void Drop(Outcome& out, float wanted) {
        glm::vec3& pos = out.pos;
        // Reaching further down keeps to the ground on the way down stairs and slopes.
        const float reach = wanted + (_grounded && _delta.y <= 0 ? _settings.stepHeight : 0.0f);
        glm::vec3 beforeDrop = pos;
        auto ground = Advance(pos, glm::vec3(0, -reach, 0));
        if (ground) out.flags |= CharacterMover::Below;
        out.grounded = ground && (ground->normal.y >= _cosLimit || WalkableEdge(*ground));
        out.steep = ground && !out.grounded;
        // Without ground to stand on, fall only as far as the move asked for.
        if (!out.grounded) pos.y = std::max(pos.y, beforeDrop.y - wanted);
    }

    PhysicsWorld& _world;
    PhysicsWorld::Impl& _impl;
    const btCollisionObject* _self;
    BodyHandle _body;
    const CharacterMover::Settings& _settings;
    float _skin;
    btCapsuleShape _shape;
    float _cosLimit;
    glm::vec3 _start;
    bool _grounded;
    glm::vec3 _delta;
    glm::vec3 _horizontal;
};

}  // namespace

CharacterMover::CharacterMover(PhysicsWorld& world, const Settings& settings, glm::vec3 position, std::uint64_t userId)
    : _world(world), _settings(settings), _position(position) {
    BodyDesc desc;
    desc.shape = CollisionShape::Capsule(settings.radius, settings.height);
    desc.type = BodyType::Kinematic;
    desc.position = position;
    desc.userId = userId;
    _body = world.CreateBody(desc);
}

CharacterMover::~CharacterMover() {
    if (_world.IsValid(_body)) _world.DestroyBody(_body);
}

void CharacterMover::SetPosition(glm::vec3 position) {
    _position = position;
    _world.SetPosition(_body, position);
}

unsigned CharacterMover::Move(glm::vec3 delta) {
    if (!_world.IsValid(_body)) return None;
    MoveAttempt attempt(_world, _body, _settings, _position, _grounded, delta);
    const bool stepping = attempt.Moving() && _grounded;
    Outcome result = attempt.Run(stepping ? _settings.stepHeight : 0.0f);
    // Stepping up onto an edge too high to climb would leave us perched on it: walk flat.
    if (result.steep && stepping) result = attempt.Run(0.0f);
    _grounded = result.grounded;
    _position = result.pos;
    _world.SetPosition(_body, _position);
    return result.flags;
}

}  // namespace Engine
