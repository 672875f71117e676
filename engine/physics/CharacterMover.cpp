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

}  // namespace

CharacterMover::CharacterMover(PhysicsWorld& world, const Settings& settings, glm::vec3 position,
                               std::uint64_t userId)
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
    auto& im = _world.Internal();
    if (!_world.IsValid(_body)) return None;
    const btCollisionObject* self = im.slots[_body.index].body.get();
    const float skin = _settings.skinWidth;
    // Swept a little thinner than the body so a capsule resting on the ground starts clear of it.
    btCapsuleShape shape(std::max(_settings.radius - skin, 0.01f),
                         std::max(_settings.height - 2 * _settings.radius, 0.0f));

    auto sweep = [&](glm::vec3 from, glm::vec3 motion) -> std::optional<Hit> {
        float length = glm::length(motion);
        if (length < 1e-6f) return std::nullopt;
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + motion));
        SweepCallback cb(a.getOrigin(), b.getOrigin(), self);
        im.world->convexSweepTest(&shape, a, b, cb, 0.0f);
        if (!cb.hasHit()) return std::nullopt;
        return Hit{cb.m_closestHitFraction * length, ToGlm(cb.m_hitNormalWorld.normalized()), ToGlm(cb.m_hitPointWorld)};
    };
    // Moves as far as the sweep allows, stopping `skin` short of what it hits.
    auto advance = [&](glm::vec3& pos, glm::vec3 motion) -> std::optional<Hit> {
        auto hit = sweep(pos, motion);
        float length = glm::length(motion);
        if (!hit) {
            pos += motion;
            return std::nullopt;
        }
        pos += motion / length * std::max(hit->distance - skin, 0.0f);
        return hit;
    };

    const float cosLimit = std::cos(glm::radians(_settings.slopeLimit));
    const glm::vec3 horizontal(delta.x, 0, delta.z);
    const bool moving = glm::length(horizontal) > 1e-6f;

    // The round bottom meets a step's edge with a tilted normal; what counts is the surface
    // just inside that edge.
    auto WalkableEdge = [&](const Hit& hit) {
        glm::vec3 inward(-hit.normal.x, 0, -hit.normal.z);
        if (glm::length(inward) < 1e-4f) return false;
        glm::vec3 probe = hit.point + glm::normalize(inward) * 0.02f;
        auto below = _world.Raycast(probe + glm::vec3(0, 0.05f, 0), probe - glm::vec3(0, 0.05f, 0), _body);
        return below && below->normal.y >= cosLimit &&
               hit.point.y <= _position.y - _settings.height / 2 + _settings.stepHeight + skin;
    };

    struct Outcome {
        glm::vec3 pos;
        unsigned flags = None;
        bool grounded = false;
        bool steep = false;  // came down on ground too steep to stand on
    };
    // Up by `lift` (the move's own rise plus any step), across with sliding, then down again.
    auto attempt = [&](float stepLift) {
        Outcome out{_position};
        glm::vec3& pos = out.pos;
        float lift = std::max(delta.y, 0.0f) + stepLift;
        float startY = pos.y;
        if (auto hit = advance(pos, glm::vec3(0, lift, 0)); hit && delta.y > 0) out.flags |= Above;
        float lifted = pos.y - startY;

        glm::vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-5f; ++i) {
            glm::vec3 before = pos;
            auto hit = advance(pos, remaining);
            if (!hit) break;
            out.flags |= Sides;
            remaining -= pos - before;
            glm::vec3 n(hit->normal.x, 0, hit->normal.z);
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
            remaining -= glm::dot(remaining, n) * n;
        }

        const float wanted = lifted + std::max(-delta.y, 0.0f);
        // Reaching further down keeps to the ground on the way down stairs and slopes.
        const float reach = wanted + (_grounded && delta.y <= 0 ? _settings.stepHeight : 0.0f);
        glm::vec3 beforeDrop = pos;
        auto ground = advance(pos, glm::vec3(0, -reach, 0));
        if (ground) out.flags |= Below;
        out.grounded = ground && (ground->normal.y >= cosLimit || WalkableEdge(*ground));
        out.steep = ground && !out.grounded;
        // Without ground to stand on, fall only as far as the move asked for.
        if (!out.grounded) pos.y = std::max(pos.y, beforeDrop.y - wanted);
        return out;
    };

    Outcome result = attempt(moving && _grounded ? _settings.stepHeight : 0.0f);
    // Stepping up onto an edge too high to climb would leave us perched on it: walk flat.
    if (result.steep && moving && _grounded) result = attempt(0.0f);
    glm::vec3 pos = result.pos;
    _grounded = result.grounded;
    unsigned flags = result.flags;

    _position = pos;
    _world.SetPosition(_body, pos);
    return flags;
}

}  // namespace Engine
