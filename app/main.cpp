#include "app/CommandLine.h"
#include "app/Frontend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdio>

namespace {
void RegisterTypes() {
    Engine::RegisterGraphicsTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterNavTypes();
}

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "vorn: %s\n", message.c_str());
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    Vorn::Options options;
    if (auto exit = Vorn::ParseCommandLine(argc, argv, options)) return *exit;
    if (options.headless && !options.screenshot.empty())
        return Fail("--screenshot needs a window; drop --headless", Vorn::ExitBadCommandLine);

    RegisterTypes();
    if (options.seed) Engine::Random::Seed(*options.seed);

    Engine::World world(options.assets.empty() ? VORN_DEFAULT_ASSETS : options.assets);
    std::unique_ptr<Vorn::Frontend> frontend;
    if (!options.headless) frontend = Vorn::Frontend::Windowed(world);
    if (!frontend) {
        if (!options.screenshot.empty()) return Fail("--screenshot needs a window, and none could be opened", 1);
        frontend = Vorn::Frontend::Headless(world);
    }

    auto load = world.LoadScene("InitScene");
    if (!load) return Fail(load.Error(), Vorn::ExitBadAssets);
    if (!world.LastSceneError().empty()) return Fail(world.LastSceneError(), Vorn::ExitBadAssets);

    long frames = 0;
    while (!options.frames || frames < *options.frames) {
        if (!frontend->BeginFrame()) break;
        world.Step(frontend->FrameSeconds());
        ++frames;
        if (!world.LastSceneError().empty()) return Fail(world.LastSceneError(), Vorn::ExitBadAssets);
        bool last = options.frames && frames == *options.frames;
        if (last && !options.screenshot.empty() && !frontend->Screenshot(options.screenshot))
            return Fail("could not write the screenshot " + options.screenshot, 1);
        frontend->EndFrame();
    }
    return Vorn::ExitOk;
}
