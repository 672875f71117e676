/*
 * Converts records through Engine::Archive, which writes the fields into a JSON object or reads
 * them from a parsed one.
 */
#include "framework/json/BuiltinJsonClient.h"

#include <stdexcept>

namespace Zarvik {

namespace {
void RequireFields(const JsonRecord& record) {
    // Types without archive fields leave this function empty; stopping here names the type in the
    // error.
    if (!record.fields) throw std::invalid_argument("BuiltinJsonClient cannot handle type " + record.typeName);
}
}  // namespace

std::string BuiltinJsonClient::SerializeRecord(const JsonRecord& object) const {
    RequireFields(object);
    nlohmann::json node = nlohmann::json::object();
    Engine::Archive a(node, false, nullptr, "");
    object.fields(a);
    return node.dump();
}

void BuiltinJsonClient::DeserializeRecord(std::string_view json, const JsonRecord& target) const {
    RequireFields(target);
    nlohmann::json node = nlohmann::json::parse(json);  // throws on invalid text
    // Text such as [1] or 5 is valid JSON but has no named fields to read.
    if (!node.is_object())
        throw std::invalid_argument("BuiltinJsonClient expects a JSON object for " + target.typeName);
    Engine::Archive a(node, true, nullptr, "");
    target.fields(a);
    // Checked only after the fields were read, so the target can be partly changed when this
    // throws.
    if (a.Failed()) throw std::invalid_argument(a.Error());
}

}  // namespace Zarvik
