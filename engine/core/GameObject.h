/*
 * Defines the scene tree node and the typed searches over it. Each node owns its children and
 * components through unique pointers, while links to the parent, scene and world are plain
 * pointers. Searches use dynamic_cast, so T may be a base class shared by several components, and
 * the results are borrowed pointers. Component's own lookup templates forward to the node they are
 * attached to.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class World;

// A named node of the scene graph: owns its transform, its components and its children.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    World& world() const { return *_world; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Active in hierarchy and in a loaded scene (templates are never live).
    bool IsLive() const { return _live; }
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

private:
    friend class Transform;
    friend class World;
    friend class AssetDatabase;

    // Every T here and below, depth first, an object's own before its children's, until
    // `visit` returns true; true when it did.
    template <class T, class F> bool VisitInChildren(F& visit, bool includeInactive) const;

    World* _world;
    std::string _name;
    // Receives this object while the members declared below are still uninitialised, so its
    // constructor must not read them through the reference.
    Transform _transform;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    // Members are destroyed in reverse order, which would take components before children; the
    // destructor clears both explicitly to get the opposite order.
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;
    bool _destroying = false;
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    // T's constructor runs before the component has an object, so it cannot use gameObject(),
    // transform() or world().
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // On a live object the world wakes the component inside this call, before the caller can set
    // anything through the returned pointer.
    AddComponent(std::move(component), ComponentType::Of<T>());
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    // Components are kept in the order they were added, so the earliest match wins; the enabled
    // flag is not looked at.
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F> bool GameObject::VisitInChildren(F& visit, bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !_activeInHierarchy) return false;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && visit(t)) return true;
    for (auto& child : _children)
        if (child->template VisitInChildren<T>(visit, includeInactive)) return true;
    return false;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Returning false keeps the walk going, so every match is collected.
    auto collect = [&out](T* t) {
        out.push_back(t);
        return false;
    };
    VisitInChildren<T>(collect, includeInactive);
    return out;
}

// Searches depth first: with children A and B, a match on A's grandchild is returned before one on
// B itself. Null means nothing matched or this object is inactive and inactive ones were not asked
// for.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || _activeInHierarchy)
        if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const {
    // Starts with this object and climbs to the root, without checking whether any of them is
    // active.
    for (const GameObject* o = this; o; o = o->_parent)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// These are defined here because they need the full GameObject, which Component.h only declares.
// The component must already be attached, since the pointer is not checked.
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
