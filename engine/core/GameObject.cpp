/*
 * Builds and tears down scene nodes, handing changes of activity and newly attached components to
 * the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it was attached to.
    _children.clear();
    _components.clear();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _world->RefreshLive(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_type = &type;
    _components.push_back(std::move(component));
    // The world may use the component at once, so its owner and type must be set by now.
    if (_live) _world->WakeComponent(*raw);
    return raw;
}

}  // namespace Engine
