/*
 * Builds configured key records, names their types, and reads or writes them through an archive.
 * The factories share Make() for the common fields and then fill the default slot that fits the
 * type. Type names come from one table indexed by the enum value, which both Serialize() and
 * TypeAsString() rely on.
 */
#include "framework/data/CustomPrefsKey.h"

#include <array>
#include <cctype>

namespace Zarvik {

namespace {
// Order must follow the numeric values of PrefsDataType, because the enum is cast to an index here
// and back again when reading.
constexpr std::array<const char*, 5> DataTypeNames = {"Int", "Float", "String", "Bool", "Json"};

CustomPrefsKey Make(std::string name, PrefsDataType type, bool encrypted) {
    CustomPrefsKey key;
    key.name = std::move(name);
    key.dataType = type;
    key.encrypted = encrypted;
    return key;
}
}  // namespace

// A Bool default lives in defaultValueInt as 1 or 0, matching PrefsType(). With no default, the
// slot stays 0 and defaultValuePresent is false, which tells "none" from a real false.
CustomPrefsKey CustomPrefsKey::GetBool(std::string name, std::optional<bool> defaultValue, bool encrypted) {
    CustomPrefsKey key = Make(std::move(name), PrefsDataType::Bool, encrypted);
    key.defaultValuePresent = defaultValue.has_value();
    if (defaultValue) key.defaultValueInt = *defaultValue ? 1 : 0;
    return key;
}

CustomPrefsKey CustomPrefsKey::GetInt(std::string name, std::optional<int> defaultValue, bool encrypted) {
    CustomPrefsKey key = Make(std::move(name), PrefsDataType::Int, encrypted);
    key.defaultValuePresent = defaultValue.has_value();
    if (defaultValue) key.defaultValueInt = *defaultValue;
    return key;
}

CustomPrefsKey CustomPrefsKey::GetFloat(std::string name, std::optional<float> defaultValue, bool encrypted) {
    CustomPrefsKey key = Make(std::move(name), PrefsDataType::Float, encrypted);
    key.defaultValuePresent = defaultValue.has_value();
    if (defaultValue) key.defaultValueFloat = *defaultValue;
    return key;
}

CustomPrefsKey CustomPrefsKey::GetString(std::string name, std::optional<std::string> defaultValue, bool encrypted) {
    CustomPrefsKey key = Make(std::move(name), PrefsDataType::String, encrypted);
    key.defaultValuePresent = defaultValue.has_value();
    if (defaultValue) key.defaultValueString = std::move(*defaultValue);
    return key;
}

// Built as a String key first, so the default JSON text lands in defaultValueString; only then is
// the type changed to Json.
CustomPrefsKey CustomPrefsKey::GetJson(std::string name, std::string type, std::optional<std::string> defaultValue,
                                       bool encrypted) {
    CustomPrefsKey key = GetString(std::move(name), std::move(defaultValue), encrypted);
    key.dataType = PrefsDataType::Json;
    key.jsonType = std::move(type);
    return key;
}

// Bool shares Int storage, and String and Json both fall to the default branch as text.
std::string CustomPrefsKey::PrefsType() const {
    switch (dataType) {
        case PrefsDataType::Int:
        case PrefsDataType::Bool: return "Int";
        case PrefsDataType::Float: return "Float";
        default: return "String";
    }
}

std::string CustomPrefsKey::TypeAsString() const {
    if (IsJson()) return jsonType;
    std::string lower = DataTypeNames[static_cast<std::size_t>(dataType)];
    // The unsigned char cast is needed because std::tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The type travels as text: when reading, "Float" matches index 1 and becomes the enum value 1. An
// unknown name fails the archive with the path of the field and leaves dataType as it was.
void CustomPrefsKey::Serialize(Engine::Archive& a) {
    std::string type = DataTypeNames[static_cast<std::size_t>(dataType)];
    a("open", open)("name", name)("dataType", type);
    if (a.Reading() && !a.Failed()) {
        bool found = false;
        for (std::size_t i = 0; i < DataTypeNames.size(); ++i)
            if (type == DataTypeNames[i]) {
                dataType = static_cast<PrefsDataType>(i);
                found = true;
            }
        if (!found) a.Fail(a.Path() + "/dataType", "Int, Float, String, Bool or Json, not '" + type + "'");
    }
    a("jsonType", jsonType)("encrypted", encrypted)("defaultValuePresent", defaultValuePresent);
    a("defaultValueInt", defaultValueInt)("defaultValueFloat", defaultValueFloat)("defaultValueString",
                                                                                  defaultValueString);
}

}  // namespace Zarvik
