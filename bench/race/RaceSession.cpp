#include "bench/race/RaceSession.h"

#include "bench/race/PhaseClock.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/audio/AudioOutput.h"
#include "framework/core/Framework.h"
#include "framework/data/DataManager.h"
#include "framework/haptics/HapticsOutput.h"
#include "game/RegisterAllTypes.h"
#include "game/autoplay/AutoPilot.h"
#include "game/hud/UIManager.h"
#include "game/level/LevelManager.h"

#include <cstdlib>
#include <vector>

namespace {

void RegisterTypesOnce() {
    static const bool done = [] {
        Vorn::RegisterAllTypes();
        return true;
    }();
    (void)done;
}

// A fresh folder per race, so each starts at the first level. Removed at exit, not after the
// race: services made once per process keep writing to the first one.
class DataFolders {
public:
    ~DataFolders() {
        std::error_code ignored;
        for (const auto& f : _made) std::filesystem::remove_all(f, ignored);
    }
    std::filesystem::path Make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-race-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return {};
        return _made.emplace_back(pattern);
    }

private:
    std::vector<std::filesystem::path> _made;
};

std::filesystem::path MakeDataFolder() {
    static DataFolders folders;
    return folders.Make();
}

// Made first, so that no system is made inside a phase: physics, nav, tweens, UI and the
// other engine services each sit between two clocks; what no clock brackets is game code.
bool Prepare(Engine::World& world, Engine::NullRenderer& renderer) {
    world.GetSystem<PhaseClock<0>>();
    world.GetSystem<Engine::PhysicsSystem>();
    world.GetSystem<PhaseClock<1>>();
    world.GetSystem<Engine::NavSystem>();
    world.GetSystem<PhaseClock<2>>();
    world.GetSystem<Engine::TweenSystem>();
    world.GetSystem<PhaseClock<3>>();
    auto& ui = world.GetSystem<Engine::UiSystem>();
    ui.SetRenderer(&renderer);
    world.GetSystem<PhaseClock<4>>();
    world.GetSystem<Engine::RenderSystem>().SetUiSource([&ui](Engine::RenderFrame& f) { ui.AppendDrawList(f); });
    Engine::Input::Of(world);
    Zarvik::AudioOutput::Of(world).SetDevice(Engine::AudioDevice::CreateSilent());
    Zarvik::HapticsOutput::Of(world);
    world.GetSystem<PhaseClock<5>>();
    return static_cast<bool>(world.LoadScene("InitScene"));
}

}  // namespace

// $VORN_ASSETS lets the same benchmark time other assets.
std::filesystem::path RaceAssetFolder(const RaceOptions& options) {
    if (!options.assets.empty()) return options.assets;
    const char* chosen = std::getenv("VORN_ASSETS");
    return chosen && *chosen ? chosen : VORN_BENCH_ASSETS;
}

RaceSession::RaceSession(const RaceOptions& options)
    : _data((RegisterTypesOnce(), MakeDataFolder())), _world(RaceAssetFolder(options).string()) {
    Zarvik::Framework::Configure({_data});
    Engine::Random::Seed(3);
    if (!Prepare(_world, _renderer)) return;
    // The services are up once InitScene is; the level is built from the save frames later.
    if (options.savedLevel != 0)
        if (Zarvik::IDataManager* data = Zarvik::DataManager::Instance())
            data->DataContainer().SetLevel(options.savedLevel);
    if (!options.pilot) return;
    Engine::GameObject* pilot = _world.CreateObject("AutoPilot");
    _world.MarkPersistent(pilot);
    _pilot = pilot->AddComponent<Vorn::AutoPilot>();
}

RaceSession::~RaceSession() { Zarvik::Framework::Shutdown(); }

bool RaceSession::StartRace(long maxFrames) {
    constexpr long kPressEvery = 30;  // frames between two presses of the start button
    for (long i = 0; i < maxFrames; ++i) {
        if (_pilot) {
            if (_pilot->CurrentPhase() != Vorn::AutoPilot::Phase::Waiting) return true;
        } else if (Vorn::LevelManager* level = Vorn::LevelManager::Instance()) {
            if (level->UI() && level->UI()->CurrentPage() != Vorn::UIManager::Page::Start) return true;
            if (i % kPressEvery == 0) _world.GetSystem<Engine::UiSystem>().Submit();
        }
        _world.Step(kFrameSeconds);
    }
    return false;
}

bool RaceSession::RaceOver() const {
    Vorn::LevelManager* level = Vorn::LevelManager::Instance();
    return !level || level->RaceOutcome() != Vorn::LevelManager::Outcome::None;
}
