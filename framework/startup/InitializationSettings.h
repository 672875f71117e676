#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Object.h"
#include "framework/startup/ServiceInitializer.h"

#include <vector>

namespace Zarvik {

struct InitializationSettings {
    // Start-up service templates in start order; null entries are skipped.
    std::vector<Engine::Ref<ServiceInitializer>> serviceInitializers;

    void Serialize(Engine::Archive& a) { a("serviceInitializers", serviceInitializers); }
};

}  // namespace Zarvik
