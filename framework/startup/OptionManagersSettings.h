#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/json/JsonClient.h"

#include <string>

namespace Zarvik {

struct OptionManagersSettings {
    Engine::Ref<JsonClient> jsonClient;
    bool networkManagerEnabled = false;
    bool inputManagerEnabled = true;
    bool monoHelpersEnabled = true;
    bool tapticEnabled = true;
    // A TapticClient template (framework/haptics); held as a plain component so these
    // settings do not depend on the haptics module.
    Engine::Ref<Engine::Component> tapticClient;
    // Host the network watcher resolves and pings.
    std::string networkProbeHost = "example.com";

    void Serialize(Engine::Archive& a) {
        a("jsonClient", jsonClient)("networkManagerEnabled", networkManagerEnabled)(
            "inputManagerEnabled", inputManagerEnabled)("monoHelpersEnabled", monoHelpersEnabled)(
            "tapticEnabled", tapticEnabled)("tapticClient", tapticClient)("networkProbeHost", networkProbeHost);
    }
};

}  // namespace Zarvik
