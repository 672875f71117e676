#include "app/AssetFileChecks.h"
#include "app/AssetLocation.h"
#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/FrameLoop.h"
#include "app/Frontend.h"
#include "app/InputPointerSource.h"
#include "app/ReplaySession.h"
#include "app/ScreenshotPlan.h"
#include "app/StopSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/SdlRumbleHaptics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/audio/AudioOutput.h"
#include "framework/core/Framework.h"
#include "framework/haptics/HapticsOutput.h"
#include "framework/input/InputController.h"
#include "framework/startup/ZarvikSettings.h"
#include "game/RegisterAllTypes.h"
#include "game/autoplay/AutoPilot.h"
#include "game/level/LevelValidator.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {
constexpr const char* kStartScene = "InitScene";

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "vorn: %s\n", message.c_str());
    return code;
}

// Sound (real for a run on a display, silent headless), the start scene, the pilot and a replay's start.
std::optional<Vorn::RunFailure> StartWorld(Engine::World& world, Vorn::ReplaySession& replay,
                                           const Vorn::Options& options, bool sound) {
    Zarvik::AudioOutput::Of(world).SetDevice(sound ? Engine::AudioDevice::OpenDefault()
                                                   : Engine::AudioDevice::CreateSilent());
    // Read up front: with a broken root record the start scene would wait for ever.
    if (auto settings = Zarvik::ZarvikSettings::LoadRequired(world); !settings)
        return Vorn::RunFailure{settings.Error(), Vorn::ExitBadAssets};
    if (std::string problem = Vorn::LevelValidator::CheckPlayable(world); !problem.empty())
        return Vorn::RunFailure{problem, Vorn::ExitBadAssets};
    // Each level in a world of its own; the generator is left as seeded, so races repeat.
    const std::string seeded = Engine::Random::State();
    auto levelProblems = Vorn::LevelValidator::ValidateListedLevels(world.Assets().Root().string());
    Engine::Random::SetState(seeded);
    if (!levelProblems.empty()) return Vorn::RunFailure{levelProblems.front(), Vorn::ExitBadAssets};
    auto load = world.LoadScene(kStartScene);
    if (!load) return Vorn::RunFailure{load.Error(), Vorn::ExitBadAssets};
    if (!world.LastSceneError().empty()) return Vorn::RunFailure{world.LastSceneError(), Vorn::ExitBadAssets};
    if (options.autoplay) {
        Engine::GameObject* pilot = world.CreateObject("AutoPilot");
        world.MarkPersistent(pilot);
        auto* autopilot = pilot->AddComponent<Vorn::AutoPilot>();
        autopilot->startDelay = 1.5f;    // the start page is seen a moment, as a player would
        autopilot->restartDelay = 5.0f;  // longer than the result page is held at the end
        autopilot->novice = options.autoplayProfile == "novice";
    }
    return replay.Start(world, options);
}
int Run(int argc, char** argv) {
    Vorn::Options options;
    if (auto exit = Vorn::ParseCommandLine(argc, argv, options)) return *exit;
    Engine::AudioDevice::ShowLibraryMessages(options.verbose);
    if (options.headless && (!options.screenshot.empty() || !options.screenshots.empty()))
        return Fail("--screenshot needs a window; drop --headless", Vorn::ExitBadCommandLine);
    if (!options.screenshots.empty())
        if (std::string problem = Vorn::ScreenshotPlan::FolderProblem(options.screenshots); !problem.empty())
            return Fail(problem, Vorn::ExitCannotWrite);
    if (!options.screenshot.empty()) {
        std::filesystem::path folder = std::filesystem::path(options.screenshot).parent_path();
        if (std::string problem = Vorn::ScreenshotPlan::FolderProblem(folder.empty() ? "." : folder); !problem.empty())
            return Fail(problem, Vorn::ExitCannotWrite);
    }
    Vorn::StopSignals::Install();
    Vorn::ReplaySession replay;
    if (auto failed = replay.Prepare(options)) return Fail(failed->message, failed->exitCode);

    auto data = Engine::DataFolder::Resolve(options.dataDir);
    if (!data.ok()) return Fail(data.error, Vorn::ExitCannotWrite);
    auto dataLock = Engine::DataFolderLock::Acquire(data.path);
    if (dataLock.Refused()) return Fail(dataLock.Problem(), Vorn::ExitDataFolderInUse);
    Vorn::RegisterAllTypes();
    Vorn::RegisterAssetFileChecks();
    Zarvik::Framework::Configure({data.path});
    Engine::Random::Seed(options.seed);
    replay.UseStore(Zarvik::Framework::Prefs(), options);

    std::string assets = options.assets.empty() ? Vorn::DefaultAssetFolder(VORN_DEFAULT_ASSETS) : options.assets;
    if (options.validateLevels) {
        auto problems = Vorn::LevelValidator::ValidateListedLevels(assets);
        for (const auto& p : problems) std::fprintf(stderr, "vorn: %s\n", p.c_str());
        if (problems.empty()) std::printf("levels: all valid\n");
        return problems.empty() ? Vorn::ExitOk : Vorn::ExitBadAssets;
    }

    Engine::World world(assets);
    // Made up front: systems are per world, and a phase must not be the first to ask for one.
    world.GetSystem<Engine::TweenSystem>();
    auto& ui = world.GetSystem<Engine::UiSystem>();
    world.GetSystem<Engine::RenderSystem>().SetUiSource([&ui](Engine::RenderFrame& f) { ui.AppendDrawList(f); });
    Engine::Input& input = Engine::Input::Of(world);
    Vorn::InputPointerSource pointer(input);
    Zarvik::InputController::SetPointerSource(&pointer);

    Vorn::FrameLoop loop(world, input, replay, options, kStartScene);
    std::optional<Vorn::RunFailure> failure;
    std::unique_ptr<Vorn::Frontend> frontend;
    const bool display = !options.headless && Vorn::Frontend::DisplayAvailable();
    if (display) {
        // The start scene loads and runs its frames, unshown, while the window and GL open.
        std::string problem;
        frontend = Vorn::Frontend::Windowed(
            world,
            [&](const std::atomic<bool>& windowUp) {
                failure = StartWorld(world, replay, options, true);
                Vorn::FrameClock clock;
                while (!failure && !windowUp && !Vorn::StopSignals::Received() && loop.MayRunUnshown())
                    failure = loop.Step(clock.Next(), nullptr);
            },
            &problem);
        if (!frontend) {
            // Played on unseen, the run would only heat the machine: say so where it is seen.
            std::string message = "the game's window cannot be opened: " + problem;
            Fail(message, Vorn::ExitNoWindow);
            Vorn::StopSignals::Release();  // nothing is at stake while the box waits
            Vorn::Frontend::ShowStartFailure(message);
            return Vorn::ExitNoWindow;
        }
    } else {
        if (!options.screenshot.empty() || !options.screenshots.empty())
            return Fail("--screenshot and --screenshots need a window, and there is no display", Vorn::ExitNoWindow);
        frontend = Vorn::Frontend::Headless(world);
    }
    ui.SetRenderer(&frontend->renderer());
    if (!display) failure = StartWorld(world, replay, options, false);
    if (failure) return Fail(failure->message, failure->exitCode);
    if (frontend->windowed()) Zarvik::HapticsOutput::Of(world).SetDevice(std::make_unique<Engine::SdlRumbleHaptics>());

    auto started = std::chrono::steady_clock::now();
    while (loop.Due() && !Vorn::StopSignals::Received()) {
        if (!frontend->BeginFrame()) break;
        if (auto stepFailed = loop.Step(frontend->FrameSeconds(), frontend.get()))
            return Fail(stepFailed->message, stepFailed->exitCode);
        if (loop.RacesDone()) break;
        frontend->EndFrame();
    }
    const int stoppedBy = Vorn::StopSignals::Received();
    const bool saving = Zarvik::Framework::UnsavedReason().empty();
    if (!frontend->windowed() || stoppedBy) {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("races: %d, wins: %d, frames: %ld, seconds: %.2f\n", loop.tally().races(), loop.tally().wins(),
                    loop.frames(), seconds);
        if (!saving) {
            const std::string& refused = Zarvik::Framework::Prefs().WriteFailure();
            std::printf("saving: failed, this run's progress was not kept (the save in %s %s)\n",
                        data.path.string().c_str(),
                        refused.empty() ? "could not be opened" : ("stopped taking writes: " + refused).c_str());
        }
    }
    if (auto failed = stoppedBy ? replay.Stop() : replay.Finish()) return Fail(failed->message, failed->exitCode);
    Zarvik::InputController::SetPointerSource(nullptr);
    Zarvik::Framework::Shutdown();
    if (!stoppedBy) return Vorn::ExitOk;
    std::fflush(stdout);
    std::fprintf(stderr, "vorn: stopped by %s%s\n", Vorn::StopSignals::Name(stoppedBy),
                 saving ? "; the progress of the races decided is saved" : "");
    return Vorn::StopSignals::ExitCode(stoppedBy);
}

}  // namespace

int main(int argc, char** argv) {
    // A race's line reaches a pipe as it is decided, not when a buffer fills.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return Run(argc, argv);
    } catch (const std::filesystem::filesystem_error& e) {
        // A symlink loop or a vanished folder under the save or the assets.
        return Fail(e.what(), Vorn::ExitBadAssets);
    }
}
