/*
 * Keeps one table of named functions for the whole program and calls them for UI event bindings.
 * Registering a name again replaces the earlier function.
 */
#include "engine/ui/UiActions.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, UiActions::Action>& Table() {
    // Made on first use, so registration works even while other static objects are being set up.
    static std::map<std::string, UiActions::Action> table;
    return table;
}
}  // namespace

void UiActions::Register(const std::string& name, Action action) { Table()[name] = std::move(action); }

void UiActions::Register(const std::string& name, std::function<void(GameObject&)> action) {
    // Wrapped to drop the event's argument, so both kinds of action fit one table.
    Table()[name] = [action = std::move(action)](GameObject& target, const UiArgument&) { action(target); };
}

bool UiActions::Has(const std::string& name) { return Table().count(name) != 0; }

void UiActions::Invoke(const std::string& name, GameObject& target, const UiArgument& argument) {
    auto it = Table().find(name);
    if (it == Table().end()) return Log::Warning("UI action '{}' is not registered", name);
    Action action = it->second;  // the action may register others
    action(target, argument);
}

void UiActions::WarnMissing(const std::string& name, const GameObject& target, const std::string& typeName) {
    Log::Warning("UI action '{}': '{}' has no {}", name, target.name(), typeName);
}

// Reached when the argument has the wrong kind; the method is then not called.
void UiActions::WarnArgument(const std::string& name, const char* wanted) {
    Log::Warning("UI action '{}' needs {}", name, wanted);
}

}  // namespace Engine
