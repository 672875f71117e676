#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Object.h"
#include "framework/json/JsonClient.h"

namespace Zarvik {

// The JSON service's part of the root settings ("optionalManagers").
struct JsonSettings {
    Engine::Ref<JsonClient> jsonClient;

    void Serialize(Engine::Archive& a) { a("jsonClient", jsonClient); }
};

}  // namespace Zarvik
