#pragma once

#include "engine/core/Archive.h"
#include "framework/data/PrefsDataType.h"

#include <optional>
#include <string>

namespace Zarvik {

// One configured stored key: name, data type, default and store.
struct CustomPrefsKey {
    bool open = false;  // editor fold state
    std::string name = "KeyName";
    PrefsDataType dataType = PrefsDataType::Int;
    std::string jsonType;
    bool encrypted = false;
    bool defaultValuePresent = true;
    int defaultValueInt = 0;
    float defaultValueFloat = 0.0f;
    std::string defaultValueString;

    static CustomPrefsKey GetBool(std::string name, std::optional<bool> defaultValue, bool encrypted);
    static CustomPrefsKey GetInt(std::string name, std::optional<int> defaultValue, bool encrypted);
    static CustomPrefsKey GetFloat(std::string name, std::optional<float> defaultValue, bool encrypted);
    static CustomPrefsKey GetString(std::string name, std::optional<std::string> defaultValue, bool encrypted);
    static CustomPrefsKey GetJson(std::string name, std::string type, std::optional<std::string> defaultValue,
                                  bool encrypted);

    bool IsJson() const { return dataType == PrefsDataType::Json; }
    // The platform value type: "Int", "Float" or "String".
    std::string PrefsType() const;
    // The typed property's type: jsonType for Json keys, else "int", "float", "string", "bool".
    std::string TypeAsString() const;

    // dataType is written by name ("Int", "Float", "String", "Bool", "Json").
    void Serialize(Engine::Archive& a);
};

}  // namespace Zarvik
