/*
 * Feeds the same bytes to three loaders by writing them under three asset folders, then reading
 * each back through a fresh world. Load errors are ordinary results gathered into one string; a
 * failure without a message aborts, which the fuzzer reports as a crash.
 */
#include "fuzz/inputs/DataFileInput.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "fuzz/inputs/QuietGame.h"
#include "fuzz/inputs/ScratchAssets.h"

#include <cstdlib>
#include <memory>

namespace Vorn::Fuzz {

namespace {
// Null until Prepare runs, and shared by the runs after it; each Run overwrites the same three
// files.
std::unique_ptr<ScratchAssets> g_assets;

void Note(std::string& messages, bool ok, const std::string& error) {
    if (ok) return;
    if (error.empty()) std::abort();  // a failure must say what was wrong
    messages += error + "\n";
}
}  // namespace

void DataFileInput::Prepare(const std::string& assetRoot) {
    QuietGame::Prepare();
    g_assets = std::make_unique<ScratchAssets>(assetRoot);
}

std::string DataFileInput::Run(std::string_view bytes) {
    g_assets->Write("prefabs/Fuzzed.json", bytes);
    g_assets->Write("resources/Fuzzed.json", bytes);
    g_assets->Write("scenes/Fuzzed.json", bytes);
    std::string messages;
    // Made anew for each input, so objects from one run cannot reach the next.
    Engine::World world(g_assets->Root().string());
    auto resource = world.Assets().LoadResource("Fuzzed");
    Note(messages, bool(resource), resource ? std::string() : resource.Error());
    auto objects = world.Assets().ReadObjects(g_assets->Root() / "scenes/Fuzzed.json");
    Note(messages, bool(objects), objects ? std::string() : objects.Error());
    auto loaded = world.Assets().LoadTemplate("prefabs/Fuzzed");
    Note(messages, bool(loaded), loaded ? std::string() : loaded.Error());
    if (loaded) {
        world.Instantiate(*loaded.Value());
        // One frame of a sixtieth of a second, so the new objects also get updated.
        world.Step(1.0f / 60.0f);
    }
    return messages;
}

}  // namespace Vorn::Fuzz
