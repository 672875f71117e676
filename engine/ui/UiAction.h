#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Object.h"
#include "engine/ui/UiActions.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// One data-file binding of a UI event: {"target": "Path/To/Object", "method": "Name"} and
// optionally "argument" (true/false or a text), which replaces the event's own value.
struct UiAction {
    Ref<GameObject> target;
    std::string method;
    UiArgument argument;

    void Serialize(Archive& a);
    void Invoke(const UiArgument& eventArgument) const;
};

// Invokes every binding in order; a binding whose target is gone is skipped.
void InvokeAll(const std::vector<UiAction>& actions, const UiArgument& eventArgument = {});

template <> struct FieldCodec<UiArgument> {
    static void Read(Archive& a, const nlohmann::json& j, UiArgument& v, const std::string& where);
    static nlohmann::json Write(const UiArgument& v);
};

}  // namespace Engine
