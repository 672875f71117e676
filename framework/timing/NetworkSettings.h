#pragma once

#include "engine/core/Archive.h"

#include <string>

namespace Zarvik {

// The network watcher's part of the root settings ("optionalManagers").
struct NetworkSettings {
    // Host the watcher resolves and pings.
    std::string networkProbeHost = "example.com";

    void Serialize(Engine::Archive& a) { a("networkProbeHost", networkProbeHost); }
};

}  // namespace Zarvik
