/*
 * Plays a given number of races in one process, with a null renderer and a silent audio device,
 * and ends with 0 only if nothing failed and the ledger holds no violation. The saved money and
 * level are read first; then the world is stepped with an autopilot in it, and the ledger looks on
 * after each step. Once the world is gone and the framework shut down, the store is read again and
 * compared with what the ledger added up. Figures go to stdout, failures and violations to stderr.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/audio/AudioOutput.h"
#include "framework/core/Framework.h"
#include "game/RegisterAllTypes.h"
#include "game/autoplay/AutoPilot.h"
#include "game/level/LevelManager.h"
#include "game/racers/Character.h"
#include "tools/soak/RaceLedger.h"
#include "tools/soak/ResidentMemory.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The world advances by this much a step however long the step took to compute, so the soak does
// not run at the pace of the clock.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A race the pilot has not decided in this many frames (about five minutes of play) is stuck.
constexpr long kFramesPerRaceLimit = 60L * 300;

struct Saved {
    int money = 0;
    int level = 0;
};

// A store that cannot be opened reads as no money and level 0, the same as one without these keys.
Saved ReadSaved(const std::filesystem::path& folder) {
    auto open = Engine::PrefsStore::Open(folder / Engine::PrefsStore::FileName);
    if (!open.ok()) return {};
    return {open.store->GetInt("Money", 0), open.store->GetInt("Level", 0)};
}

// Where the racers stand, to tell a stuck pilot from a stuck race.
std::string RacerPositions() {
    std::string out;
    if (Vorn::LevelManager* level = Vorn::LevelManager::Instance())
        for (const auto& racer : level->Characters())
            if (racer) {
                Engine::Vec3 p = racer->transform().position();
                out += fmt::format(" {}({:.1f}, {:.1f}, {:.1f})", racer->gameObject().name(), p.x, p.y, p.z);
            }
    return out;
}

// mkdtemp replaces the X's inside pattern itself, so pattern holds the real path afterwards; on
// failure the result is empty. The folder is left in place, and main prints where it is.
std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-soak-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays races headless in one process and checks memory and the saved money."};
    int races = 0;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string assets = VORN_DEFAULT_ASSETS;
    app.add_option("races", races, "How many races to play")->required()->check(CLI::PositiveNumber);
    app.add_option("--data-dir", dataDir, "Where the saves go (default: a fresh temporary folder)");
    app.add_option("--seed", seed, "Seed of the shared random generator");
    app.add_option("--assets", assets, "The asset folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    if (dataDir.empty()) dataDir = FreshFolder();
    auto data = Engine::DataFolder::Resolve(dataDir);
    if (!data.ok()) {
        std::fprintf(stderr, "vorn_soak: %s\n", data.error.c_str());
        return 1;
    }
    // Has to come before any race is played: a folder given with --data-dir may already hold money
    // and levels, and CheckSaved adds the run's gains to these.
    Saved initial = ReadSaved(data.path);

    Vorn::RegisterAllTypes();
    Zarvik::Framework::Configure({data.path});
    if (seed) Engine::Random::Seed(*seed);

    Vorn::RaceLedger ledger;
    long frames = 0;
    std::string failure;
    {
        // The enclosing block destroys the world before the framework is shut down and the store
        // is read again.
        Engine::World world(assets);
        Engine::NullRenderer renderer;
        world.GetSystem<Engine::TweenSystem>();
        auto& ui = world.GetSystem<Engine::UiSystem>();
        ui.SetRenderer(&renderer);
        world.GetSystem<Engine::RenderSystem>().SetUiSource([&ui](Engine::RenderFrame& f) { ui.AppendDrawList(f); });
        Zarvik::AudioOutput::Of(world).SetDevice(Engine::AudioDevice::CreateSilent());

        auto load = world.LoadScene("InitScene");
        // A failed load keeps the loop below from running at all; the summary is still printed and
        // the exit code is 1.
        if (!load) failure = load.Error();
        Engine::GameObject* pilot = world.CreateObject("AutoPilot");
        // One pilot serves the whole run while the levels change under it, hence the persistent
        // mark.
        world.MarkPersistent(pilot);
        auto* autopilot = pilot->AddComponent<Vorn::AutoPilot>();
        autopilot->startDelay = 1.5f;
        autopilot->restartDelay = 5.0f;

        long raceStartFrame = 0;
        while (failure.empty() && ledger.races() < races) {
            world.Step(kFrameSeconds);
            ++frames;
            int before = ledger.races();
            ledger.Update();
            // The limit counts from the frame of the last decision, so the pilot's restart delay
            // counts towards the next race.
            if (ledger.races() != before) raceStartFrame = frames;
            if (!world.LastSceneError().empty()) failure = world.LastSceneError();
            // The limit is 60 * 300 = 18000 frames: if the last race was decided at frame 2000,
            // the run fails at frame 20001. The message names the race being played, one more than
            // those decided.
            if (frames - raceStartFrame > kFramesPerRaceLimit)
                failure = fmt::format("race {} was not decided in {} frames; racers at{}", ledger.races() + 1,
                                      kFramesPerRaceLimit, RacerPositions());
        }
    }
    Zarvik::Framework::Shutdown();

    // Reads the store afresh instead of asking the ledger, so the comparison is with what really
    // reached the folder.
    Saved saved = ReadSaved(data.path);
    ledger.CheckSaved(initial.money, initial.level, saved.money, saved.level);

    std::printf("races: %d, wins: %d, frames: %ld\n", ledger.races(), ledger.wins(), frames);
    std::printf("races after a win: %d, won: %d\n", ledger.racesAfterWin(), ledger.winsAfterWin());
    std::printf("money: %d saved, %d before + %ld paid; level: %d saved, %d before + %d wins\n", saved.money,
                initial.money, ledger.paid(), saved.level, initial.level, ledger.wins());
    // Stays 0 until race WarmRaces has been sampled, so this also keeps the percentage below from
    // dividing by zero.
    if (ledger.warmMemory()) {
        std::printf("resident memory: %.1f MiB after race %d, peak %.1f MiB after it (+%.1f%%), %.1f MiB at the end\n",
                    ledger.warmMemory() / 1048576.0, Vorn::RaceLedger::WarmRaces, ledger.peakMemory() / 1048576.0,
                    100.0 * (double(ledger.peakMemory()) / double(ledger.warmMemory()) - 1.0),
                    Vorn::ResidentMemory() / 1048576.0);
        std::printf("heap in use: %.1f KiB after race %d, %.1f KiB after race %d (fitted: %+.0f bytes a race)\n",
                    ledger.warmHeap() / 1024.0, Vorn::RaceLedger::WarmRaces, ledger.lastHeap() / 1024.0, ledger.races(),
                    ledger.heapGrowthPerRace());
    } else {
        std::printf("resident memory: not checked (needs more than %d races)\n", Vorn::RaceLedger::WarmRaces);
    }
    std::printf("data folder: %s\n", data.path.c_str());

    if (!failure.empty()) std::fprintf(stderr, "vorn_soak: %s\n", failure.c_str());
    for (const std::string& v : ledger.violations()) std::fprintf(stderr, "vorn_soak: %s\n", v.c_str());
    // A failure ends the loop early while violations let it finish, but either one makes the exit
    // code 1.
    return failure.empty() && ledger.violations().empty() ? 0 : 1;
}
