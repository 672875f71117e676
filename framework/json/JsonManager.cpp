#include "framework/json/JsonManager.h"

#include "engine/core/World.h"
#include "framework/core/ServiceSettings.h"
#include "framework/json/JsonSettings.h"
#include "framework/util/ServiceInstance.h"

#include <stdexcept>

namespace Zarvik {

void JsonManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::Destroy())) return;
    Init();
}

// A missing client is accepted here; the error comes with the first conversion. Calling this again
// picks up changed settings.
void JsonManager::Init() { _jsonClient = ServiceSettings<JsonSettings>::Get().jsonClient; }

const JsonClient& JsonManager::Client() const {
    if (const JsonClient* client = _jsonClient.Get()) return *client;
    throw std::logic_error("No JSON client: ZarvikSettings names no jsonClient");
}

}  // namespace Zarvik
