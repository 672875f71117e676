#pragma once

#include "framework/json/JsonClient.h"

namespace Zarvik {

// The engine's record serialiser: only types with Serialize(Archive&); compact text.
class BuiltinJsonClient : public JsonClient {
public:
    std::string SerializeRecord(const JsonRecord& object) const override;
    void DeserializeRecord(std::string_view json, const JsonRecord& target) const override;
};

}  // namespace Zarvik
