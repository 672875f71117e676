/*
 * Reads and writes the bindings of UI events and runs them by name through UiActions. A wrong name
 * is caught while loading; the target is looked up at each Invoke, so it may disappear in between.
 */
#include "engine/ui/UiAction.h"

#include "engine/core/GameObject.h"

namespace Engine {

// A number is refused, not converted to a bool or a text.
void FieldCodec<UiArgument>::Read(Archive& a, const nlohmann::json& j, UiArgument& v, const std::string& where) {
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_string())
        v = j.get<std::string>();
    else
        a.Fail(where, "true, false or a text");
}

nlohmann::json FieldCodec<UiArgument>::Write(const UiArgument& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return nullptr;
}

void UiAction::Serialize(Archive& a) {
    a("target", target)("method", method)("argument", argument);
    // Registration happens at start-up, before any file is read, so a typo fails the load.
    if (a.Reading() && !a.Failed() && !UiActions::Has(method))
        a.Fail(a.Path() + "/method", "a registered UI action, not '" + method + "'");
}

void UiAction::Invoke(const UiArgument& eventArgument) const {
    GameObject* o = target.Get();
    if (!o) return;
    // An empty argument means the binding gave none: a toggle's true then passes through, while a
    // bound text would replace it.
    UiActions::Invoke(method, *o, std::holds_alternative<std::monostate>(argument) ? eventArgument : argument);
}

void InvokeAll(const std::vector<UiAction>& actions, const UiArgument& eventArgument) {
    for (const UiAction& action : actions) action.Invoke(eventArgument);
}

}  // namespace Engine
