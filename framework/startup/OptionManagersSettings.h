#pragma once

#include "engine/core/Archive.h"
#include "framework/haptics/HapticsSettings.h"
#include "framework/json/JsonSettings.h"
#include "framework/timing/NetworkSettings.h"

namespace Zarvik {

// Which optional services start, and the parts of the services that read settings; one
// flat object in the data file, so the parts share its keys.
struct OptionManagersSettings {
    JsonSettings json;
    bool networkManagerEnabled = false;
    bool inputManagerEnabled = true;
    bool monoHelpersEnabled = true;
    HapticsSettings haptics;
    NetworkSettings network;

    void Serialize(Engine::Archive& a) {
        json.Serialize(a);
        a("networkManagerEnabled", networkManagerEnabled)("inputManagerEnabled", inputManagerEnabled)(
            "monoHelpersEnabled", monoHelpersEnabled);
        haptics.Serialize(a);
        network.Serialize(a);
    }
};

}  // namespace Zarvik
