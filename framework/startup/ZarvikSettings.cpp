#include "framework/startup/ZarvikSettings.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/ServiceSettings.h"
#include "framework/startup/StartupState.h"

#include <exception>
#include <filesystem>

namespace Zarvik {

namespace {
// Serves the existence check and the error messages; loading itself goes by the resource name,
// without folder or extension.
std::filesystem::path SettingsFile(Engine::World& world) {
    return world.Assets().PathOf(std::string("resources/") + ZarvikSettings::ResourcesPath + ".json");
}

// The result is not null: a failed load or a record of another type ends in a fresh record with
// defaults. When the existence check itself fails, the load error is logged too.
std::shared_ptr<ZarvikSettings> Load(Engine::World& world) {
    auto loaded = world.Assets().LoadResource(ZarvikSettings::ResourcesPath);
    if (loaded) {
        if (auto settings = std::dynamic_pointer_cast<ZarvikSettings>(loaded.Value())) return settings;
        Engine::Log::Error("Resources object '{}' is not a ZarvikSettings record", ZarvikSettings::ResourcesPath);
    } else if (std::error_code ec; std::filesystem::exists(SettingsFile(world), ec) || ec) {
        // A broken record is worth a message; a missing one just means the defaults.
        Engine::Log::Error("{}", loaded.Error());
    }
    return std::make_shared<ZarvikSettings>();
}
}  // namespace

void ZarvikSettings::ProvideServiceSettings() {
    // A static initializer runs once per process, so repeated calls register nothing again. The
    // accessors may only be stored here, not run: they call Instance, which would re-enter this
    // initialization.
    static const bool provided = [] {
        // The reference outlives the temporary shared_ptr because StartupState also owns the
        // record; it is good until that record is replaced or its world ends.
        ServiceSettings<JsonSettings>::Provide([]() -> JsonSettings& { return Instance()->optionalManagers.json; });
        ServiceSettings<NetworkSettings>::Provide(
            []() -> NetworkSettings& { return Instance()->optionalManagers.network; });
        ServiceSettings<HapticsSettings>::Provide(
            []() -> HapticsSettings& { return Instance()->optionalManagers.haptics; });
        ServiceSettings<CustomPrefsSettings>::Provide([]() -> CustomPrefsSettings& { return Instance()->customPrefs; });
        ServiceSettings<SFXSettings>::Provide([]() -> SFXSettings& { return Instance()->sfxSettings; });
        return true;
    }();
    (void)provided;
}

std::shared_ptr<ZarvikSettings> ZarvikSettings::Instance() {
    ProvideServiceSettings();
    Engine::World* world = Engine::World::CurrentOrNull();
    if (!world) {
        // Without a world, callers share this one record of defaults; changes made to it do not
        // carry over into a world.
        static auto outsideAnyWorld = std::make_shared<ZarvikSettings>();
        return outsideAnyWorld;
    }
    auto& state = world->GetSystem<StartupState>();
    if (!state.settings) state.settings = Load(*world);
    return state.settings;
}

Engine::Result<std::shared_ptr<ZarvikSettings>> ZarvikSettings::LoadRequired(Engine::World& world) {
    using R = Engine::Result<std::shared_ptr<ZarvikSettings>>;
    ProvideServiceSettings();
    auto loaded = world.Assets().LoadResource(ResourcesPath);
    if (!loaded) return R::Fail(loaded.Error());
    auto settings = std::dynamic_pointer_cast<ZarvikSettings>(loaded.Value());
    std::string file = world.Assets().Display(SettingsFile(world));
    if (!settings) return R::Fail(file + ": /type: expected ZarvikSettings");
    const SceneManagementSettings& scenes = settings->sceneManagement;
    SceneName firstScene = scenes.firstSceneToLoad;
    std::string where = file + ": /sceneManagement/firstSceneToLoad: expected ";
    if (scenes.firstSceneConditionEnabled) {
        where = file + ": /sceneManagement/firstSceneLoadCondition: expected ";
        BaseSceneLoadCondition* condition = scenes.firstSceneLoadCondition.Get();
        if (!condition) return R::Fail(where + "a condition template, as firstSceneConditionEnabled is true");
        try {
            firstScene = condition->GetSceneName();
        } catch (const std::exception& e) {
            return R::Fail(where + "a condition that names a scene: " + e.what());
        }
    }
    std::string first = SceneNameToString(firstScene);
    if (firstScene == SceneName::InitScene)
        return R::Fail(where + "a scene to open after the start scene, not InitScene itself");
    if (!world.SceneExists(first))
        return R::Fail(where + "a scene that exists; " +
                       world.Assets().Display(world.Assets().PathOf("scenes/" + first + ".json")) +
                       " is missing or cannot be read");
    world.GetSystem<StartupState>().settings = settings;
    return settings;
}

// Passing null makes the next Instance call load the record again.
void ZarvikSettings::SetInstance(std::shared_ptr<ZarvikSettings> settings) {
    ProvideServiceSettings();
    Engine::World::Current().GetSystem<StartupState>().settings = std::move(settings);
}

}  // namespace Zarvik
