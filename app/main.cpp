#include "app/CommandLine.h"
#include "app/Frontend.h"
#include "app/InputPointerSource.h"
#include "app/RaceTally.h"
#include "app/ReplaySession.h"
#include "app/ScreenshotPlan.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SdlRumbleHaptics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/audio/AudioOutput.h"
#include "framework/haptics/HapticsOutput.h"
#include "framework/input/InputController.h"
#include "framework/startup/Framework.h"
#include "game/RegisterAllTypes.h"
#include "game/autoplay/AutoPilot.h"
#include "game/level/LevelValidator.h"
#include "game/movement/JoystickAxes.h"

#include <chrono>
#include <cstdio>

namespace {
int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "vorn: %s\n", message.c_str());
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    Vorn::Options options;
    if (auto exit = Vorn::ParseCommandLine(argc, argv, options)) return *exit;
    if (options.headless && (!options.screenshot.empty() || !options.screenshots.empty()))
        return Fail("--screenshot needs a window; drop --headless", Vorn::ExitBadCommandLine);
    Vorn::ReplaySession replay;
    if (auto failed = replay.Prepare(options)) return Fail(failed->message, failed->exitCode);

    auto data = Engine::DataFolder::Resolve(options.dataDir);
    if (!data.ok()) return Fail(data.error, 1);
    Vorn::RegisterAllTypes();
    Zarvik::Framework::Configure({data.path});
    Engine::Random::Seed(options.seed);
    replay.UseStore(Zarvik::Framework::Prefs(), options);

    std::string assets = options.assets.empty() ? VORN_DEFAULT_ASSETS : options.assets;
    if (options.validateLevels) {
        auto problems = Vorn::LevelValidator::ValidateListedLevels(assets);
        for (const auto& p : problems) std::fprintf(stderr, "vorn: %s\n", p.c_str());
        if (problems.empty()) std::printf("levels: all valid\n");
        return problems.empty() ? Vorn::ExitOk : Vorn::ExitBadAssets;
    }

    Engine::World world(assets);
    std::unique_ptr<Vorn::Frontend> frontend;
    if (!options.headless) frontend = Vorn::Frontend::Windowed(world);
    if (!frontend) {
        if (!options.screenshot.empty()) return Fail("--screenshot needs a window, and none could be opened", 1);
        frontend = Vorn::Frontend::Headless(world);
    }
    // Made up front: systems are per world, and a phase must not be the first to ask for one.
    world.GetSystem<Engine::TweenSystem>();
    auto& ui = world.GetSystem<Engine::UiSystem>();
    ui.SetRenderer(&frontend->renderer());
    world.GetSystem<Engine::RenderSystem>().SetUiSource([&ui](Engine::RenderFrame& f) { ui.AppendDrawList(f); });
    Engine::Input& input = Engine::Input::Of(world);
    Vorn::InputPointerSource pointer(input);
    Zarvik::InputController::SetPointerSource(&pointer);

    // Headless runs are silent and feel nothing; a window gets real sound and rumble.
    Zarvik::AudioOutput::Of(world).SetDevice(frontend->windowed() ? Engine::AudioDevice::OpenDefault()
                                                                  : Engine::AudioDevice::CreateSilent());
    if (frontend->windowed())
        Zarvik::HapticsOutput::Of(world).SetDevice(std::make_unique<Engine::SdlRumbleHaptics>());

    auto load = world.LoadScene("InitScene");
    if (!load) return Fail(load.Error(), Vorn::ExitBadAssets);
    if (!world.LastSceneError().empty()) return Fail(world.LastSceneError(), Vorn::ExitBadAssets);

    if (options.autoplay) {
        Engine::GameObject* pilot = world.CreateObject("AutoPilot");
        world.MarkPersistent(pilot);
        auto* autopilot = pilot->AddComponent<Vorn::AutoPilot>();
        autopilot->startDelay = 1.5f;    // the start page is seen a moment, as a player would
        autopilot->restartDelay = 5.0f;  // longer than the result page is held at the end
    }
    if (auto failed = replay.Start(world, options)) return Fail(failed->message, failed->exitCode);

    auto started = std::chrono::steady_clock::now();
    Vorn::RaceTally tally;
    Vorn::ScreenshotPlan shots(options.screenshots);
    long frames = 0;
    while (!options.frames || frames < *options.frames) {
        if (!frontend->BeginFrame()) break;
        replay.BeginFrame(frames);
        world.Step(frontend->FrameSeconds());
        ++frames;
        // The pilot or a replay steers by itself; otherwise the axes (joystick, keys, stick) drive the racer.
        if (!options.autoplay && !replay.replaying())
            Vorn::JoystickAxes::Set(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
        replay.EndFrame(world);
        if (!options.screenshots.empty())
            shots.Update(world.Time().unscaledTime, [&](const std::string& p) { return frontend->Screenshot(p); });
        tally.Update();
        // The result page stays up a moment before the run ends, so it can be seen (and shot).
        if (options.races && tally.races() >= *options.races && tally.SecondsSinceLastDecision(world) > 4.0) break;
        if (!world.LastSceneError().empty()) return Fail(world.LastSceneError(), Vorn::ExitBadAssets);
        bool last = options.frames && frames == *options.frames;
        if (last && !options.screenshot.empty() && !frontend->Screenshot(options.screenshot))
            return Fail("could not write the screenshot " + options.screenshot, 1);
        frontend->EndFrame();
    }
    if (!frontend->windowed()) {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("races: %d, wins: %d, frames: %ld, seconds: %.2f\n", tally.races(), tally.wins(), frames, seconds);
    }
    if (auto failed = replay.Finish()) return Fail(failed->message, failed->exitCode);
    Zarvik::InputController::SetPointerSource(nullptr);
    Zarvik::Framework::Shutdown();
    return Vorn::ExitOk;
}
