#include "framework/data/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/ServiceSettings.h"
#include "framework/data/CustomPrefsSettings.h"
#include "framework/data/DefaultPrefsManager.h"
#include "framework/data/EncryptedPrefsManager.h"
#include "framework/json/JsonManager.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {

void DataManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::Destroy())) return;
    JsonManager* json = JsonManager::Instance();
    _defaultJsonConverter = json ? json->GetJsonClient() : nullptr;
    _encryptedPrefsManager = std::make_unique<Zarvik::EncryptedPrefsManager>(_defaultJsonConverter);
    _defaultPrefsManager = std::make_unique<Zarvik::DefaultPrefsManager>(_defaultJsonConverter);
    _dataContainer = std::make_unique<Zarvik::DataContainer>(*this);
    MapKeys();
}

// Earlier entries stay mapped when a bad name or a repeat ends the loop; GetManager(key) then
// returns null for the rest.
void DataManager::MapKeys() {
    _keyManagers.clear();
    for (const CustomPrefsKey& key : ServiceSettings<CustomPrefsSettings>::Get().GetKeys()) {
        auto parsed = ParsePrefsKey(key.name);
        if (!parsed || _keyManagers.count(*parsed)) {
            // The key list and PrefsKey have drifted apart; keys from here on stay unmapped.
            Engine::Log::Error("Stored key '{}' is {}", key.name, parsed ? "listed twice" : "not a PrefsKey value");
            return;
        }
        _keyManagers[*parsed] = key.encrypted ? _encryptedPrefsManager.get() : _defaultPrefsManager.get();
    }
}

IPrefsManager* DataManager::GetManager(PrefsContainerType type) {
    switch (type) {
        case PrefsContainerType::Open: return _defaultPrefsManager.get();
        case PrefsContainerType::Encrypted: return _encryptedPrefsManager.get();
    }
    return nullptr;
}

IPrefsManager* DataManager::GetManager(PrefsKey key) {
    auto it = _keyManagers.find(key);
    return it == _keyManagers.end() ? nullptr : it->second;
}

}  // namespace Zarvik
