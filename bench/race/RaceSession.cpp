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
#include "framework/haptics/HapticsOutput.h"
#include "framework/startup/Framework.h"
#include "game/RegisterAllTypes.h"
#include "game/autoplay/AutoPilot.h"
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

// The shipped assets, or the folder $VORN_ASSETS names (to time other assets).
std::string AssetFolder() {
    const char* chosen = std::getenv("VORN_ASSETS");
    return chosen && *chosen ? chosen : VORN_BENCH_ASSETS;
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

// Made first, so that no system is made inside a phase: physics, nav, tweens and the
// engine services each sit between two clocks; what no clock brackets is game code.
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
    world.GetSystem<Engine::RenderSystem>().SetUiSource([&ui](Engine::RenderFrame& f) { ui.AppendDrawList(f); });
    Engine::Input::Of(world);
    Zarvik::AudioOutput::Of(world).SetDevice(Engine::AudioDevice::CreateSilent());
    Zarvik::HapticsOutput::Of(world);
    world.GetSystem<PhaseClock<4>>();
    return static_cast<bool>(world.LoadScene("InitScene"));
}

}  // namespace

RaceSession::RaceSession() : _data((RegisterTypesOnce(), MakeDataFolder())), _world(AssetFolder()) {
    Zarvik::Framework::Configure({_data});
    Engine::Random::Seed(3);
    if (!Prepare(_world, _renderer)) return;
    Engine::GameObject* pilot = _world.CreateObject("AutoPilot");
    _world.MarkPersistent(pilot);
    _pilot = pilot->AddComponent<Vorn::AutoPilot>();
}

RaceSession::~RaceSession() { Zarvik::Framework::Shutdown(); }

bool RaceSession::StartRace(long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        if (_pilot && _pilot->CurrentPhase() != Vorn::AutoPilot::Phase::Waiting) return true;
        _world.Step(kFrameSeconds);
    }
    return false;
}

bool RaceSession::RaceOver() const {
    Vorn::LevelManager* level = Vorn::LevelManager::Instance();
    return !level || level->RaceOutcome() != Vorn::LevelManager::Outcome::None;
}
