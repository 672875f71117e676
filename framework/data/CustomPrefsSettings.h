#pragma once

#include "engine/core/Archive.h"
#include "framework/data/CustomPrefsKey.h"

#include <vector>

namespace Zarvik {

struct CustomPrefsSettings {
    std::vector<CustomPrefsKey> keys;  // the game's own keys

    // The seven built-in keys, then `keys`; a fresh list on every call.
    std::vector<CustomPrefsKey> GetKeys() const;

    void Serialize(Engine::Archive& a) { a("keys", keys); }
};

}  // namespace Zarvik
