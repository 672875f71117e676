/*
 * Sets up the process once for fuzzing: logging is silenced first, then types are registered and
 * the framework is given a temporary data folder.
 */
#include "fuzz/inputs/QuietGame.h"

#include "engine/core/Log.h"
#include "framework/core/Framework.h"
#include "game/RegisterAllTypes.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Vorn::Fuzz {

void QuietGame::Prepare() {
    static bool prepared = false;
    if (prepared) return;
    // Set before the work, so later calls return at once and types are registered a single time.
    prepared = true;
    Engine::Log::SetSink([](const Engine::LogRecord&) {});
    spdlog::set_level(spdlog::level::off);
    RegisterAllTypes();
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-fuzz-data-XXXXXX").string();
    if (mkdtemp(pattern.data())) Zarvik::Framework::Configure({pattern});
}

}  // namespace Vorn::Fuzz
