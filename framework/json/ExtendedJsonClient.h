#pragma once

#include "framework/json/JsonClient.h"

namespace Zarvik {

// nlohmann-json with its default settings: any type it can convert (containers, maps,
// scalars, records with to_json/from_json).
class ExtendedJsonClient : public JsonClient {
public:
    std::string SerializeRecord(const JsonRecord& object) const override;
    void DeserializeRecord(std::string_view json, const JsonRecord& target) const override;
};

}  // namespace Zarvik
