/*
 * Leaves conversion to nlohmann-json through the record's two functions, so the top level can be
 * an array or a number as well as an object.
 */
#include "framework/json/ExtendedJsonClient.h"

#include <stdexcept>

namespace Zarvik {

std::string ExtendedJsonClient::SerializeRecord(const JsonRecord& object) const {
    if (!object.toJson) throw std::invalid_argument("ExtendedJsonClient cannot handle type " + object.typeName);
    return object.toJson().dump();
}

void ExtendedJsonClient::DeserializeRecord(std::string_view json, const JsonRecord& target) const {
    if (!target.fromJson) throw std::invalid_argument("ExtendedJsonClient cannot handle type " + target.typeName);
    // Invalid text throws in parse, before the target is touched.
    target.fromJson(nlohmann::json::parse(json));
}

}  // namespace Zarvik
