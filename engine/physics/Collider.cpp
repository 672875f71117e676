/*
 * Ties a collider component to its body in PhysicsSystem: enabling registers it, disabling or
 * destroying unregisters it, and the setters reach the physics world only while a body exists.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Engine {

// Copies settings only. The body handle, list index and synced state keep their defaults, so the
// copy registers as a collider of its own.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), walkable(other.walkable) {}

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    if (auto* system = world().FindSystem<PhysicsSystem>(); system && _body)
        system->Physics().SetTrigger(_body, trigger);
}

void Collider::Refresh() {
    if (auto* system = world().FindSystem<PhysicsSystem>(); system && _body) system->Rebuild(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::Serialize(Archive& a) {
    a("isTrigger", isTrigger)("center", center)("walkable", walkable);
    RequireSize(a, "center", center);
}

void Collider::RequireSize(Archive& a, const char* field, Vec3 lengths) {
    constexpr float kLargest = 10000.0f;
    Vec3 size = glm::abs(lengths);
    // Only the largest absolute component counts: (-20000, 1, 1) fails.
    a.Require(std::max({size.x, size.y, size.z}) <= kLargest, field, "lengths of at most 10000 metres");
}

void Collider::OnEnable() { world().GetSystem<PhysicsSystem>().Register(*this); }

void Collider::OnDisable() {
    if (auto* system = world().FindSystem<PhysicsSystem>()) system->Unregister(*this);
}

// Harmless after OnDisable, since Unregister has already cleared the handle and list index.
void Collider::OnDestroy() { OnDisable(); }

}  // namespace Engine
