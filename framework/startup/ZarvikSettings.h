#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Resource.h"
#include "engine/core/Result.h"
#include "framework/audio/SFXSettings.h"
#include "framework/data/CustomPrefsSettings.h"
#include "framework/scenes/SceneManagementSettings.h"
#include "framework/startup/InitializationSettings.h"
#include "framework/startup/OptionManagersSettings.h"

#include <memory>

namespace Zarvik {

// The framework's root settings record (assets/resources/ZarvikSettings.json). It only
// gathers the records of the services, each of which reads its own (ServiceSettings).
class ZarvikSettings : public Engine::Resource {
public:
    static constexpr const char* ResourcesPath = "ZarvikSettings";

    InitializationSettings initialization;
    SceneManagementSettings sceneManagement;
    CustomPrefsSettings customPrefs;
    OptionManagersSettings optionalManagers;
    SFXSettings sfxSettings;

    // The record of the current world: loaded from the resources on first use, or a fresh
    // one with the defaults when there is none (nothing is written to disk).
    static std::shared_ptr<ZarvikSettings> Instance();
    static void SetInstance(std::shared_ptr<ZarvikSettings> settings);
    // What a game's start needs: the record read from the resources and made the instance. A
    // missing or broken record, or a first scene that would never leave the start scene, is
    // an error naming the file and the field.
    static Engine::Result<std::shared_ptr<ZarvikSettings>> LoadRequired(Engine::World& world);
    // Hands each service its part of the current world's record; done by every use of the
    // record here, and by the type registration for services that start before any use.
    static void ProvideServiceSettings();

    void Serialize(Engine::Archive& a) override {
        a("initialization", initialization)("sceneManagement", sceneManagement)("customPrefs", customPrefs);
        a("optionalManagers", optionalManagers)("sfxSettings", sfxSettings);
    }
};

}  // namespace Zarvik
