#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace Vorn {

std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"Vorn: race across floating islands, stacking blocks to build your way to the finish."};
    auto* headless =
        app.add_flag("--headless", o.headless, "Run without window or sound, on a fixed virtual clock");
    auto* frames = app.add_option("--frames", o.frames, "Exit after N frames")->check(CLI::PositiveNumber);
    auto* seed = app.add_option("--seed", o.seed, "Seed of the shared random generator")->capture_default_str();
    app.add_option("--data-dir", o.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/vorn)");
    app.add_option("--assets", o.assets, "Asset folder to load")->check(CLI::ExistingDirectory);
    auto* screenshot = app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE");
    auto* screenshots =
        app.add_option("--screenshots", o.screenshots, "Write start.png, race.png and result.png of each race to DIR");
    auto* autoplay = app.add_option("--autoplay", o.autoplayProfile,
                                    "A built-in pilot steers the player's racer; --autoplay=novice plays as a newcomer")
                         ->expected(0, 1)
                         ->default_str("expert")
                         ->check(CLI::IsMember({"expert", "novice"}));
    auto* races = app.add_option("--races", o.races, "Exit after N races have been decided and saved")
                      ->check(CLI::PositiveNumber);
    auto* validate = app.add_flag("--validate-levels", o.validateLevels, "Check every shipped level and exit");
    auto* record = app.add_option("--record", o.record,
                                  "Write the run (seed, saved level and money, each frame's axes and button presses) "
                                  "to FILE for --replay, and print the final state's hash");
    record->needs(headless)->excludes(validate);
    app.add_option("--replay", o.replay,
                   "Play a --record FILE back headless (its seed, start and input) and print the final state's "
                   "hash. Saves go to --data-dir, which must hold no save, or to a temporary folder removed at exit, "
                   "never to your own save")
        ->excludes(record, seed, autoplay, frames, races, screenshot, screenshots, validate);
    try {
        app.parse(argc, argv);
        o.autoplay = !o.autoplayProfile.empty();
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return ExitBadCommandLine;
    }
    return std::nullopt;
}

}  // namespace Vorn
