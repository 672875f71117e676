#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Zarvik {

// The haptics service's part of the root settings ("optionalManagers").
struct HapticsSettings {
    bool tapticEnabled = true;
    // A TapticClient template; the service takes it only when it is one.
    Engine::Ref<Engine::Component> tapticClient;

    void Serialize(Engine::Archive& a) { a("tapticEnabled", tapticEnabled)("tapticClient", tapticClient); }
};

}  // namespace Zarvik
