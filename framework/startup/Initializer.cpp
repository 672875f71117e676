#include "framework/startup/Initializer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/ServiceFactories.h"
#include "framework/scenes/SceneManager.h"
#include "framework/startup/StartupState.h"
#include "framework/startup/ZarvikSettings.h"

#include <exception>
#include <vector>

namespace Zarvik {

namespace {
// `name` is both the key looked up in ServiceFactories and the name of the object created, so it
// must match the registered string.
struct ServiceEntry {
    const char* name;
    bool (*enabledBy)(const OptionManagersSettings&);  // null: always created
};

// The order is a contract: JSON before data, time before audio groups, data and groups
// before the master audio settings, data before haptics.
constexpr ServiceEntry Services[] = {
    {"TimeManager", nullptr},
    {"JsonManager", nullptr},
    {"DataManager", nullptr},
    {"SceneManager", nullptr},
    {"AudioGroupManager", nullptr},
    {"AudioSettingsManager", nullptr},
    {"AudioStreamManager", nullptr},
    {"SFXPlayer", nullptr},
    {"InputController", [](const OptionManagersSettings& o) { return o.inputManagerEnabled; }},
    {"MonoHelpers", [](const OptionManagersSettings& o) { return o.monoHelpersEnabled; }},
    {"NetworkManager", [](const OptionManagersSettings& o) { return o.networkManagerEnabled; }},
    {"TapticManager", [](const OptionManagersSettings& o) { return o.haptics.tapticEnabled; }},
};
}  // namespace

bool Initializer::IsInitialized() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world && world->GetSystem<StartupState>().isInitialized;
}

void Initializer::OnCreate() {
    if (IsInitialized()) {
        gameObject().SetActive(false);
        world().Destroy(&gameObject());
        return;
    }
    Initialize();
}

void Initializer::OnEnable() {
    // Routines can only run on an enabled component, which this one is just after creation.
    if (!_startPending) return;
    _startPending = false;
    StartRoutine(LoadRoutine());
}

void Initializer::Initialize() {
    std::shared_ptr<ZarvikSettings> settings = ZarvikSettings::Instance();
    // Set before the services are created, so an Initializer that appears meanwhile counts as a
    // duplicate.
    world().GetSystem<StartupState>().isInitialized = true;
    world().Time().targetFrameRate = 60;
    for (const ServiceEntry& service : Services) {
        if (service.enabledBy && !service.enabledBy(settings->optionalManagers)) continue;
        const ServiceFactories::Factory* factory = ServiceFactories::Find(service.name);
        if (!factory) {
            Engine::Log::Warning("Service '{}' is not registered; it is not created", service.name);
            continue;
        }
        (*factory)(*world().CreateObject(service.name));
    }
    _startPending = true;
}

Engine::Routine Initializer::LoadRoutine() {
    std::shared_ptr<ZarvikSettings> settings = ZarvikSettings::Instance();
    std::vector<Engine::Ref<ServiceInitializer>> serviceInitializers;
    for (const auto& entry : settings->initialization.serviceInitializers) {
        const ServiceInitializer* source = entry.Get();
        if (!source) continue;
        ServiceInitializer* clone = world().Instantiate(*source);
        if (!clone) continue;
        serviceInitializers.emplace_back(clone);
        clone->StartLoad(*this);
    }
    std::size_t servicesLength = serviceInitializers.size();

    while (servicesLength > 0) {
        std::size_t index = 0;
        while (index < servicesLength) {
            ServiceInitializer* service = serviceInitializers[index].Get();
            if (!service) {
                // Destroyed by someone else: it can never report loaded.
                Engine::Log::Warning("A start-up service was destroyed before it loaded");
            } else if (service->IsLoaded()) {
                Engine::GameObject& object = service->gameObject();
                if (service->DestroyScriptInstance()) world().Destroy(service);
                if (service->DestroyObjectInstance()) world().Destroy(&object);
            } else {
                ++index;
                continue;
            }
            serviceInitializers.erase(serviceInitializers.begin() + static_cast<std::ptrdiff_t>(index));
            --servicesLength;
        }
        co_await Engine::EndOfFrame();
    }

    const SceneManagementSettings& scenes = settings->sceneManagement;
    BaseSceneLoadCondition* condition = scenes.firstSceneLoadCondition.Get();
    SceneName firstScene = scenes.firstSceneToLoad;
    if (scenes.firstSceneConditionEnabled && condition) {
        // The condition raises when its fields name no scene; the start scene then stays.
        try {
            firstScene = condition->GetSceneName();
        } catch (const std::exception& e) {
            Engine::Log::Error("The first scene cannot be chosen: {}", e.what());
            co_return;
        }
    }
    if (ISceneManager* sceneManager = SceneManager::Instance())
        sceneManager->ChangeScene(firstScene, true);
    else
        Engine::Log::Error("No SceneManager: the first scene cannot be opened");
}

}  // namespace Zarvik
