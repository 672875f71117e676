#include "framework/startup/ZarvikSettings.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/startup/StartupState.h"

#include <filesystem>

namespace Zarvik {

namespace {
std::shared_ptr<ZarvikSettings> Load(Engine::World& world) {
    auto loaded = world.Assets().LoadResource(ZarvikSettings::ResourcesPath);
    if (loaded) {
        if (auto settings = std::dynamic_pointer_cast<ZarvikSettings>(loaded.Value())) return settings;
        Engine::Log::Error("Resources object '{}' is not a ZarvikSettings record", ZarvikSettings::ResourcesPath);
    } else if (std::filesystem::exists(world.Assets().PathOf(std::string("resources/") + ZarvikSettings::ResourcesPath + ".json"))) {
        // A broken record is worth a message; a missing one just means the defaults.
        Engine::Log::Error("{}", loaded.Error());
    }
    return std::make_shared<ZarvikSettings>();
}
}  // namespace

std::shared_ptr<ZarvikSettings> ZarvikSettings::Instance() {
    Engine::World* world = Engine::World::CurrentOrNull();
    if (!world) {
        static auto outsideAnyWorld = std::make_shared<ZarvikSettings>();
        return outsideAnyWorld;
    }
    auto& state = world->GetSystem<StartupState>();
    if (!state.settings) state.settings = Load(*world);
    return state.settings;
}

void ZarvikSettings::SetInstance(std::shared_ptr<ZarvikSettings> settings) {
    Engine::World::Current().GetSystem<StartupState>().settings = std::move(settings);
}

}  // namespace Zarvik
