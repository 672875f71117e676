#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cstring>

namespace Engine {

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Mat4 Transform::LocalToWorld() const {
    Mat4 m = LocalMatrix();
    for (GameObject* p = _owner._parent; p; p = p->_parent) m = p->_transform.LocalMatrix() * m;
    return m;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::position() const {
    if (!_owner._parent) return _localPosition;
    return Vec3(_owner._parent->_transform.LocalToWorld() * Vec4(_localPosition, 1));
}

Quat Transform::rotation() const {
    Quat q = _localRotation;
    for (GameObject* p = _owner._parent; p; p = p->_parent) q = p->_transform._localRotation * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (GameObject* p = _owner._parent; p; p = p->_parent) s *= p->_transform._localScale;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    if (!_owner._parent) {
        _localPosition = p;
        return;
    }
    _localPosition = Vec3(_owner._parent->_transform.WorldToLocal() * Vec4(p, 1));
}

void Transform::SetRotation(Quat q) {
    if (!_owner._parent) {
        _localRotation = q;
        return;
    }
    _localRotation = glm::normalize(glm::inverse(_owner._parent->_transform.rotation()) * q);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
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
        if (child->name().size() == len && child->name().compare(0, len, path, len) == 0)
            return slash ? child->_transform.Find(slash + 1) : &child->_transform;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* o = &_owner; o; o = o->_parent)
        if (o == &ancestor._owner) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    GameObject* target = newParent ? &newParent->_owner : nullptr;
    if (target == _owner._parent) return;
    if (target && newParent->IsChildOf(*this)) return;  // would make a cycle
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    World& world = _owner.world();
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
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = target ? target->_transform.lossyScale() : Vec3(1);
        _localScale = worldScale / parentScale;
    }
    world.RefreshLive(_owner);
}

}  // namespace Engine
