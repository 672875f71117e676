/*
 * Derives world poses on demand by walking the parent chain over stored local position, rotation
 * and scale; the world setters convert back through the parent and store local values. Reparenting
 * changes the ownership links first and then, if asked, recomputes the local pose from world
 * values saved beforehand.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cstring>

namespace Engine {

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::mat4_cast(_localRotation);
    // Scaling the rotated axes, then filling in the offset column, gives translation * rotation *
    // scale.
    m[0] *= _localScale.x;
    m[1] *= _localScale.y;
    m[2] *= _localScale.z;
    m[3] = Vec4(_localPosition, 1);
    return m;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 m = LocalMatrix();
    // Parents multiply from the left, so a point passes through the nearest parent first.
    for (GameObject* p = _owner._parent; p; p = p->_parent) m = p->_transform.LocalMatrix() * m;
    return m;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

// Each level's scale, rotation and offset applied in turn is what the matrix product does,
// at a fraction of its cost.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const GameObject* o = &_owner; o; o = o->_parent) {
        const Transform& t = o->_transform;
        // With scale 2, no rotation and offset 10 along x, a local x of 1 becomes 10 + 2 * 1 = 12.
        p = t._localPosition + t._localRotation * (t._localScale * p);
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Recursion undoes the root first, then each level down to this one. The steps reverse
    // TransformPoint's, so 12 becomes (12 - 10) / 2 = 1; scale components must be non-zero.
    Vec3 p = _owner._parent ? _owner._parent->_transform.InverseTransformPoint(world) : world;
    return (glm::inverse(_localRotation) * (p - _localPosition)) / _localScale;
}

Vec3 Transform::position() const {
    // Starts at the parent, since an object's own rotation and scale do not move its origin.
    return _owner._parent ? _owner._parent->_transform.TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::rotation() const {
    Quat q = _localRotation;
    for (GameObject* p = _owner._parent; p; p = p->_parent) q = p->_transform._localRotation * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    // A per-axis product that ignores rotation, so it is approximate when a rotated child sits
    // under an unevenly scaled parent.
    for (GameObject* p = _owner._parent; p; p = p->_parent) s *= p->_transform._localScale;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(_owner._parent ? _owner._parent->_transform.InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(_owner._parent ? glm::normalize(glm::inverse(_owner._parent->_transform.rotation()) * q) : q);
}

bool Transform::MovedSince(std::uint64_t clock) const {
    for (const GameObject* o = &_owner; o; o = o->_parent)
        if (o->_transform._changedAt > clock) return true;
    return false;
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // quatLookAt looks down -z; our forward is +z.
    SetRotation(glm::quatLookAtLH(dir, worldUp));
}

Transform* Transform::parent() const { return _owner._parent ? &_owner._parent->_transform : nullptr; }

std::size_t Transform::childCount() const { return _owner._children.size(); }
Transform& Transform::GetChild(std::size_t index) const { return _owner._children.at(index)->_transform; }

Transform* Transform::Find(const char* path) const {
    const char* slash = std::strchr(path, '/');
    std::size_t len = slash ? static_cast<std::size_t>(slash - path) : std::strlen(path);
    for (auto& child : _owner._children) {
        // The first child with the name decides: if the rest of the path is missing below it,
        // later siblings of the same name are not tried.
        if (child->name().size() == len && child->name().compare(0, len, path, len) == 0)
            return slash ? child->_transform.Find(slash + 1) : &child->_transform;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the object itself, so a transform counts as its own child and SetParent also
    // refuses self-parenting.
    for (const GameObject* o = &_owner; o; o = o->_parent)
        if (o == &ancestor._owner) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    GameObject* target = newParent ? &newParent->_owner : nullptr;
    if (target == _owner._parent) return;
    if (target && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the links change, because these values depend on the old parent chain.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    World& world = _owner.world();
    // From here self is the owner, until it is handed to the new parent or the scene's roots.
    std::unique_ptr<GameObject> self = world.TakeFromOwner(_owner);
    if (target) {
        _owner._parent = target;
        _owner._scene = target->_scene;
        target->_children.push_back(std::move(self));
    } else {
        Scene* scene = _owner._scene ? _owner._scene : &world.ActiveScene();
        world.AddRoot(*scene, std::move(self));
    }
    if (keepWorld) {
        // Must follow the relinking, as the setters convert through the new parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = target ? target->_transform.lossyScale() : Vec3(1);
        // World scale 4 under a parent of scale 2 gives local scale 2.
        _localScale = worldScale / parentScale;
    }
    _changedAt = Tick();  // a new parent moves the world pose even with the local pose kept
    world.RefreshLive(_owner);
}

}  // namespace Engine
