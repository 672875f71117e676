#include "app/GameRun.h"

#include "app/AssetFileChecks.h"
#include "app/AssetLocation.h"
#include "app/FrameClock.h"
#include "app/ScreenshotPlan.h"
#include "app/StopSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/BrowserVibration.h"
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
#include "game/validation/LevelValidator.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace Vorn {
namespace {

constexpr const char* kStartScene = "InitScene";

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "vorn: %s\n", message.c_str());
    return code;
}

}  // namespace

GameRun::GameRun() = default;

GameRun::~GameRun() {
    // The frontend's GL objects go before the world that drew with them.
    Zarvik::InputController::SetPointerSource(nullptr);
    _frontend.reset();
    _loop.reset();
    _pointer.reset();
    _world.reset();
}

// Sound (real for a run on a display, silent headless), the start scene, the pilot and a replay's start.
void GameRun::PlanStart(bool sound) {
    Engine::World& world = *_world;
    _startUp.Add([&world, sound]() -> std::optional<RunFailure> {
        Zarvik::AudioOutput::Of(world).SetDevice(sound ? Engine::AudioDevice::OpenDefault()
                                                       : Engine::AudioDevice::CreateSilent());
        // Read up front: with a broken root record the start scene would wait for ever.
        if (auto settings = Zarvik::ZarvikSettings::LoadRequired(world); !settings)
            return RunFailure{settings.Error(), ExitBadAssets};
        return std::nullopt;
    });
    _startUp.Add([&world]() -> std::optional<RunFailure> {
        if (std::string problem = LevelValidator::CheckPlayable(world); !problem.empty())
            return RunFailure{problem, ExitBadAssets};
        return std::nullopt;
    });
    // A page (the one start spread over frames) races the levels packed into it, checked when its
    // site was built (web/build.sh): checking them again took most of its start.
    if (!(Frontend::kStartsInFrames && sound))
        _startUp.Add([&world]() -> std::optional<RunFailure> {
            // Each level in a world of its own; the generator is left as seeded, so races repeat.
            const std::string seeded = Engine::Random::State();
            auto levelProblems = LevelValidator::ValidateListedLevels(world.Assets().Root().string());
            Engine::Random::SetState(seeded);
            if (!levelProblems.empty()) return RunFailure{levelProblems.front(), ExitBadAssets};
            return std::nullopt;
        });
    _startUp.Add([this, &world]() -> std::optional<RunFailure> {
        auto load = world.LoadScene(kStartScene);
        if (!load) return RunFailure{load.Error(), ExitBadAssets};
        if (!world.LastSceneError().empty()) return RunFailure{world.LastSceneError(), ExitBadAssets};
        if (_options.autoplay) {
            Engine::GameObject* pilot = world.CreateObject("AutoPilot");
            world.MarkPersistent(pilot);
            auto* autopilot = pilot->AddComponent<AutoPilot>();
            autopilot->startDelay = 1.5f;    // the start page is seen a moment, as a player would
            autopilot->restartDelay = 5.0f;  // longer than the result page is held at the end
            autopilot->novice = _options.autoplayProfile == "novice";
        }
        return _replay.Start(world, _options);
    });
}

std::optional<int> GameRun::Start(int argc, char** argv, const std::string& sourceTreeAssets) {
    if (auto exit = ParseCommandLine(argc, argv, _options)) return *exit;
    Engine::AudioDevice::ShowLibraryMessages(_options.verbose);
    if (_options.headless && (!_options.screenshot.empty() || !_options.screenshots.empty()))
        return Fail("--screenshot needs a window; drop --headless", ExitBadCommandLine);
    if (!_options.screenshots.empty())
        if (std::string problem = ScreenshotPlan::FolderProblem(_options.screenshots); !problem.empty())
            return Fail(problem, ExitCannotWrite);
    if (!_options.screenshot.empty()) {
        std::filesystem::path folder = std::filesystem::path(_options.screenshot).parent_path();
        if (std::string problem = ScreenshotPlan::FolderProblem(folder.empty() ? "." : folder); !problem.empty())
            return Fail(problem, ExitCannotWrite);
    }
    StopSignals::Install();
    if (auto failed = _replay.Prepare(_options)) return Fail(failed->message, failed->exitCode);

    _data = Engine::DataFolder::Resolve(_options.dataDir);
    if (!_data.ok()) return Fail(_data.error, ExitCannotWrite);
    _dataLock.emplace(Engine::DataFolderLock::Acquire(_data.path));
    if (_dataLock->Refused()) return Fail(_dataLock->Problem(), ExitDataFolderInUse);
    RegisterAllTypes();
    RegisterAssetFileChecks();
    Zarvik::Framework::Configure({_data.path});
    Engine::Random::Seed(_options.seed);
    _replay.UseStore(Zarvik::Framework::Prefs(), _options);

    std::string assets = _options.assets.empty() ? DefaultAssetFolder(sourceTreeAssets) : _options.assets;
    if (_options.validateLevels) {
        auto problems = LevelValidator::ValidateListedLevels(assets);
        for (const auto& p : problems) std::fprintf(stderr, "vorn: %s\n", p.c_str());
        if (problems.empty()) std::printf("levels: all valid\n");
        return problems.empty() ? ExitOk : ExitBadAssets;
    }

    _world = std::make_unique<Engine::World>(assets);
    Engine::World& world = *_world;
    // Made up front: systems are per world, and a phase must not be the first to ask for one.
    world.GetSystem<Engine::TweenSystem>();
    auto& ui = world.GetSystem<Engine::UiSystem>();
    world.GetSystem<Engine::RenderSystem>().SetUiSource([&ui](Engine::RenderFrame& f) { ui.AppendDrawList(f); });
    Engine::Input& input = Engine::Input::Of(world);
    _pointer = std::make_unique<InputPointerSource>(input);
    Zarvik::InputController::SetPointerSource(_pointer.get());

    _loop = std::make_unique<FrameLoop>(world, input, _replay, _options, kStartScene);
    const bool display = !_options.headless && Frontend::DisplayAvailable();
    if (display) {
        // The start scene loads and runs its frames, unshown, while the window and GL open; in a
        // page the frames run the start instead, a step each.
        std::string problem;
        _frontend = Frontend::Windowed(
            world,
            [&](const std::atomic<bool>& windowUp) {
                PlanStart(true);
                if (Frontend::kStartsInFrames) return;
                _failure = _startUp.RunAll();
                FrameClock clock;
                while (!_failure && !windowUp && !StopSignals::Received() && _loop->MayRunUnshown())
                    _failure = _loop->Step(clock.Next(), nullptr);
            },
            &problem);
        if (!_frontend) {
            // Played on unseen, the run would only heat the machine: say so where it is seen.
            std::string message = "the game's window cannot be opened: " + problem;
            Fail(message, ExitNoWindow);
            StopSignals::Release();  // nothing is at stake while the box waits
            Frontend::ShowStartFailure(message);
            return ExitNoWindow;
        }
    } else {
        if (!_options.screenshot.empty() || !_options.screenshots.empty())
            return Fail("--screenshot and --screenshots need a window, and there is no display", ExitNoWindow);
        _frontend = Frontend::Headless(world);
    }
    ui.SetRenderer(&_frontend->renderer());
    if (!display) {
        PlanStart(false);
        _failure = _startUp.RunAll();
    }
    if (_failure) return Fail(_failure->message, _failure->exitCode);
    if (!_startUp.Done()) _frontend->ShowStartProgress(0.0f);
    if (_frontend->windowed()) {
#ifdef __EMSCRIPTEN__
        Zarvik::HapticsOutput::Of(world).SetDevice(std::make_unique<Engine::BrowserVibration>());
#else
        Zarvik::HapticsOutput::Of(world).SetDevice(std::make_unique<Engine::SdlRumbleHaptics>());
#endif
    }
    _started = std::chrono::steady_clock::now();
    return std::nullopt;
}

bool GameRun::StartStep() {
    _failure = _startUp.RunNext();
    // The start scene's own frames, up to the level's first, are the last share of the bar.
    _frontend->ShowStartProgress(_startUp.Progress() * 0.95f);
    return !_failure;
}

bool GameRun::Frame() {
    if (!_startUp.Done()) return StartStep();
    if (!_loop->Due() || StopSignals::Received()) return false;
    if (!_frontend->BeginFrame()) return false;
    if ((_failure = _loop->Step(_frontend->FrameSeconds(), _frontend.get()))) return false;
    if (_loop->RacesDone()) return false;
    if (!_levelShown && _world->ActiveScene().name() != kStartScene) {
        _levelShown = true;
        _frontend->ShowStartProgress(1.0f);
    }
    _frontend->EndFrame();
    return true;
}

int GameRun::Finish() {
    if (_failure) return Fail(_failure->message, _failure->exitCode);
    const int stoppedBy = StopSignals::Received();
    const bool saving = Zarvik::Framework::UnsavedReason().empty();
    if (!_frontend->windowed() || stoppedBy) {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
        std::printf("races: %d, wins: %d, frames: %ld, seconds: %.2f\n", _loop->tally().races(), _loop->tally().wins(),
                    _loop->frames(), seconds);
        if (!saving) {
            const std::string& refused = Zarvik::Framework::Prefs().WriteFailure();
            std::printf("saving: failed, this run's progress was not kept (the save in %s %s)\n",
                        _data.path.string().c_str(),
                        refused.empty() ? "could not be opened" : ("stopped taking writes: " + refused).c_str());
        }
    }
    if (auto failed = stoppedBy ? _replay.Stop() : _replay.Finish()) return Fail(failed->message, failed->exitCode);
    Zarvik::InputController::SetPointerSource(nullptr);
    Zarvik::Framework::Shutdown();
    if (!stoppedBy) return ExitOk;
    std::fflush(stdout);
    std::fprintf(stderr, "vorn: stopped by %s%s\n", StopSignals::Name(stoppedBy),
                 saving ? "; the progress of the races decided is saved" : "");
    return StopSignals::ExitCode(stoppedBy);
}

}  // namespace Vorn
