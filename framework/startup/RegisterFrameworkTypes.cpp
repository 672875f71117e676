/*
 * Connects names to framework types before scenes load. Components and the settings resource get
 * the names data files use; services also get a factory under the same name, which Initializer
 * later looks up to create them. The order of the service calls here does not set the order of
 * creation: Initializer's table does.
 */
#include "framework/startup/RegisterFrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/ServiceFactories.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputController.h"
#include "framework/json/BuiltinJsonClient.h"
#include "framework/json/ExtendedJsonClient.h"
#include "framework/json/JsonManager.h"
#include "framework/scenes/FirstSceneLoadExampleCondition.h"
#include "framework/scenes/SceneManager.h"
#include "framework/startup/Initializer.h"
#include "framework/startup/ZarvikSettings.h"
#include "framework/timing/MonoHelpers.h"
#include "framework/timing/NetworkManager.h"
#include "framework/timing/TimeManager.h"

namespace Zarvik {

namespace {
// One string for both registries, so a service's data name and factory name cannot drift apart.
template <class T> void Service(const char* name) {
    Engine::TypeRegistry::RegisterComponent<T>(name);
    ServiceFactories::Register<T>(name);
}
}  // namespace

void RegisterFrameworkTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterResource<ZarvikSettings>("ZarvikSettings");
    ZarvikSettings::ProvideServiceSettings();
    TypeRegistry::RegisterComponent<Initializer>("Initializer");
    TypeRegistry::RegisterComponent<BuiltinJsonClient>("BuiltinJsonClient");
    TypeRegistry::RegisterComponent<ExtendedJsonClient>("ExtendedJsonClient");
    TypeRegistry::RegisterComponent<FirstSceneLoadExampleCondition>("FirstSceneLoadExampleCondition");
    Service<TimeManager>("TimeManager");
    Service<JsonManager>("JsonManager");
    Service<DataManager>("DataManager");
    Service<SceneManager>("SceneManager");
    Service<InputController>("InputController");
    Service<MonoHelpers>("MonoHelpers");
    // Registered even when networkManagerEnabled is false; Initializer reads that setting when it
    // creates the services.
    Service<NetworkManager>("NetworkManager");
}

}  // namespace Zarvik
