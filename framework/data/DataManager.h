#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/data/DataContainer.h"
#include "framework/data/IDataManager.h"
#include "framework/data/PrefsContainerType.h"
#include "framework/util/ServiceRegistry.h"

#include <map>
#include <memory>

namespace Zarvik {

// Owns both preference stores and the typed accessors. Reached as
// DataManager::Instance()->DataContainer().
class DataManager : public Engine::Component, public IDataManager {
public:
    static IDataManager* Instance() { return ServiceRegistry::Current<DataManager>(); }

    IPrefsManager& EncryptedPrefsManager() override { return *_encryptedPrefsManager; }
    IPrefsManager& DefaultPrefsManager() override { return *_defaultPrefsManager; }
    Zarvik::DataContainer& DataContainer() override { return *_dataContainer; }
    const IJsonConverter* DefaultJsonConverter() const { return _defaultJsonConverter; }

    // None for a type other than Open or Encrypted.
    IPrefsManager* GetManager(PrefsContainerType type);
    // None for a key that was not in the configured list.
    IPrefsManager* GetManager(PrefsKey key);

    void OnCreate() override;

private:
    void MapKeys();

    const IJsonConverter* _defaultJsonConverter = nullptr;
    std::unique_ptr<IPrefsManager> _encryptedPrefsManager;
    std::unique_ptr<IPrefsManager> _defaultPrefsManager;
    std::unique_ptr<Zarvik::DataContainer> _dataContainer;
    std::map<PrefsKey, IPrefsManager*> _keyManagers;
};

}  // namespace Zarvik
