#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Component;
class Collider;

std::string DemangledTypeName(const char* mangled);

// What the runtime knows about a component class: how to make and copy one, its data-file
// name, and which per-frame hooks it overrides (only those are put on the frame lists).
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    bool hasFrame = false;
    bool hasPhysicsStep = false;
    bool hasAfterFrame = false;

    template <class T> static ComponentType& Of();
};

template <class T> ComponentType& ComponentType::Of() {
    static ComponentType type = [] {
        ComponentType t;
        t.name = DemangledTypeName(typeid(T).name());
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            t.clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        // Naming the hook through T finds the most derived declaration; if that is still
        // Component's own, T does not override it.
        t.hasFrame = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
        t.hasPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
        t.hasAfterFrame = !std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>;
        return t;
    }();
    return type;
}

}  // namespace Engine
