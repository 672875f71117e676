#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace Vorn {

std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"Vorn: race across floating islands, stacking blocks to build your way to the finish."};
    app.add_flag("--headless", o.headless, "Run without window or sound, on a fixed virtual clock");
    app.add_option("--frames", o.frames, "Exit after N frames")->check(CLI::PositiveNumber);
    app.add_option("--seed", o.seed, "Seed of the shared random generator");
    app.add_option("--data-dir", o.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/vorn)");
    app.add_option("--assets", o.assets, "Asset folder to load")->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE");
    app.add_option("--screenshots", o.screenshots, "Write start.png, race.png and result.png of each race to DIR");
    app.add_flag("--autoplay", o.autoplay, "A built-in pilot steers the player's racer");
    app.add_option("--races", o.races, "Exit after N races have been decided and saved")->check(CLI::PositiveNumber);
    app.add_flag("--validate-levels", o.validateLevels, "Check every shipped level and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return ExitBadCommandLine;
    }
    return std::nullopt;
}

}  // namespace Vorn
