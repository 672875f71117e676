#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <functional>
#include <string>
#include <type_traits>
#include <variant>

namespace Engine {

// What a UI event passes along: nothing (button), a bool (toggle) or a text (input field).
using UiArgument = std::variant<std::monostate, bool, std::string>;

// Named operations that data files bind UI events to ({"target": …, "method": name}).
// Each layer registers its own, so the UI never needs to know the game.
class UiActions {
public:
    using Action = std::function<void(GameObject& target, const UiArgument& argument)>;

    static void Register(const std::string& name, Action action);
    static void Register(const std::string& name, std::function<void(GameObject&)> action);
    // Calls `method` on the target's first component of type T (warns when it has none).
    template <class T, class R> static void RegisterMethod(const std::string& name, R (T::*method)());
    // The same for a method taking the event's bool or text.
    template <class T, class R, class A> static void RegisterMethod(const std::string& name, R (T::*method)(A));

    static bool Has(const std::string& name);
    static void Invoke(const std::string& name, GameObject& target, const UiArgument& argument = {});

private:
    static void WarnMissing(const std::string& name, const GameObject& target, const std::string& typeName);
    static void WarnArgument(const std::string& name, const char* wanted);
};

template <class T, class R> void UiActions::RegisterMethod(const std::string& name, R (T::*method)()) {
    Register(name, [name, method](GameObject& target) {
        if (T* c = target.GetComponent<T>())
            (c->*method)();
        else
            WarnMissing(name, target, ComponentType::Of<T>().name);
    });
}

template <class T, class R, class A> void UiActions::RegisterMethod(const std::string& name, R (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<Arg, bool> || std::is_same_v<Arg, std::string>, "UI actions take a bool or a text");
    Register(name, Action([name, method](GameObject& target, const UiArgument& argument) {
                 const Arg* value = std::get_if<Arg>(&argument);
                 if (!value) return WarnArgument(name, std::is_same_v<Arg, bool> ? "a bool" : "a text");
                 if (T* c = target.GetComponent<T>())
                     (c->*method)(*value);
                 else
                     WarnMissing(name, target, ComponentType::Of<T>().name);
             }));
}

}  // namespace Engine
