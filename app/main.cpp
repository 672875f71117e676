#include "app/CommandLine.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RegisterGraphicsTypes.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    Vorn::Options options;
    if (auto exit = Vorn::ParseCommandLine(argc, argv, options)) return *exit;

    Engine::RegisterGraphicsTypes();
    if (options.seed) Engine::Random::Seed(*options.seed);

    Engine::World world(options.assets.empty() ? VORN_DEFAULT_ASSETS : options.assets);
    auto load = world.LoadScene("InitScene");
    if (!load) {
        std::fprintf(stderr, "vorn: %s\n", load.Error().c_str());
        return Vorn::ExitBadAssets;
    }
    if (!world.LastSceneError().empty()) {
        std::fprintf(stderr, "vorn: %s\n", world.LastSceneError().c_str());
        return Vorn::ExitBadAssets;
    }
    long frames = 0;
    while (!options.frames || frames < *options.frames) {
        world.Step(1.0f / 60);
        ++frames;
        if (!world.LastSceneError().empty()) {
            std::fprintf(stderr, "vorn: %s\n", world.LastSceneError().c_str());
            return Vorn::ExitBadAssets;
        }
    }
    return Vorn::ExitOk;
}
