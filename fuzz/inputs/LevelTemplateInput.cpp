#include "fuzz/inputs/LevelTemplateInput.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/World.h"
#include "fuzz/inputs/QuietGame.h"
#include "fuzz/inputs/ScratchAssets.h"
#include "game/validation/LevelValidator.h"

#include <cstdlib>
#include <memory>

namespace Vorn::Fuzz {

namespace {
// Filled by Prepare, which must come before Run; the file Run writes is replaced each time.
std::unique_ptr<ScratchAssets> g_assets;
}

void LevelTemplateInput::Prepare(const std::string& assetRoot) {
    QuietGame::Prepare();
    g_assets = std::make_unique<ScratchAssets>(assetRoot);
}

std::vector<std::string> LevelTemplateInput::Run(std::string_view bytes) {
    g_assets->Write("levels/Fuzzed.json", bytes);
    Engine::World world(g_assets->Root().string());
    auto loaded = world.Assets().LoadTemplate("levels/Fuzzed");
    if (!loaded) {
        if (loaded.Error().empty()) std::abort();  // a failure must say what was wrong
        return {loaded.Error()};
    }
    return LevelValidator::Validate(world, *loaded.Value());
}

}  // namespace Vorn::Fuzz
