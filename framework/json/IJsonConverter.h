#pragma once

#include "engine/core/Archive.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Zarvik {

// A view of one object for the converters: whichever of the two encodings its type offers
// (Serialize(Archive&) fields, or nlohmann to_json/from_json). Missing ones stay empty.
struct JsonRecord {
    std::string typeName;
    std::function<void(Engine::Archive&)> fields;
    std::function<nlohmann::json()> toJson;
    std::function<void(const nlohmann::json&)> fromJson;

    template <class T> static JsonRecord Of(T& object);
};

// Turns objects into JSON text and back; the back-end is chosen in the root settings.
// Errors (invalid text, a type the back-end cannot handle) are thrown to the caller.
class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    virtual std::string SerializeRecord(const JsonRecord& object) const = 0;
    virtual void DeserializeRecord(std::string_view json, const JsonRecord& target) const = 0;

    template <class T> std::string Serialize(const T& object) const {
        return SerializeRecord(JsonRecord::Of(const_cast<T&>(object)));
    }
    template <class T> T Deserialize(std::string_view json) const {
        T value{};
        DeserializeRecord(json, JsonRecord::Of(value));
        return value;
    }
};

template <class T> JsonRecord JsonRecord::Of(T& object) {
    JsonRecord r;
    r.typeName = Engine::DemangledTypeName(typeid(T).name());
    if constexpr (Engine::SerializableRecord<T>) r.fields = [&object](Engine::Archive& a) { object.Serialize(a); };
    if constexpr (std::is_constructible_v<nlohmann::json, const T&>)
        r.toJson = [&object] { return nlohmann::json(object); };
    if constexpr (requires(const nlohmann::json& j, T& t) { j.get_to(t); })
        r.fromJson = [&object](const nlohmann::json& j) { j.get_to(object); };
    return r;
}

}  // namespace Zarvik
