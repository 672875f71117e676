#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace Vorn {

namespace {
// CLI11's own range checks print their bounds in full, 300 digits for a double's maximum.
const CLI::Validator kCount(
    [](std::string& text) -> std::string {
        bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // An empty return accepts the text. One digit other than 0 is required, so 0 and 000 are
        // refused, and nine digits at most fit an int, so the later conversion cannot overflow.
        if (digits && text.find_first_not_of('0') != std::string::npos && text.size() <= 9) return "";
        return "expected a whole number of 1 or more (at most 999999999), not '" + text + "'";
    },
    "");
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        constexpr const char* kLargest = "18446744073709551615";
        bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // Digit strings of equal length compare as text in the same order as their numbers, so
        // 18446744073709551616 is refused by its last digit without an overflowing conversion.
        // Anything shorter than 20 digits fits 64 bits.
        if (digits && (text.size() < 20 || (text.size() == 20 && text <= kLargest))) return "";
        return "expected a whole number from 0 to " + std::string(kLargest) + ", not '" + text + "'";
    },
    "");
// An empty path would look like an option that was not given, since FrameLoop tests its screenshot
// paths with empty().
const CLI::Validator kPath(
    [](std::string& text) -> std::string { return text.empty() ? "expected a path, not an empty text" : ""; }, "");
}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"Vorn: race across floating islands, stacking blocks to build your way to the finish."};
    auto* headless = app.add_flag("--headless", o.headless,
                                  "Run without window or sound, on a fixed virtual clock (as with no display at all)");
    auto* frames = app.add_option("--frames", o.frames, "Exit after N frames")->check(kCount);
    auto* seed = app.add_option("--seed", o.seed, "Seed of the shared random generator")->capture_default_str();
    app.add_option("--data-dir", o.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/vorn)");
    app.add_option("--assets", o.assets, "Asset folder to load (default: the one installed with the game)")
        ->check(CLI::ExistingDirectory);
    auto* screenshot = app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE");
    auto* screenshots = app.add_option(
        "--screenshots", o.screenshots,
        "Write start.png, go.png, race.png and result.png of the first race, "
        "and win.png and lose.png of the first won and lost race, and pause.png of a paused race, to DIR");
    auto* autoplay = app.add_option("--autoplay", o.autoplayProfile,
                                    "A built-in pilot steers the player's racer; --autoplay=novice plays as a newcomer")
                         ->expected(0, 1)
                         ->default_str("expert")
                         ->check(CLI::IsMember({"expert", "novice"}));
    auto* races = app.add_option("--races", o.races, "Exit after N races have been decided and saved")->check(kCount);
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
    // Apart from the flags above, so each stays one declaration.
    seed->check(kSeed);
    for (const char* path : {"--data-dir", "--assets", "--screenshot", "--screenshots", "--record", "--replay"})
        app.get_option(path)->check(kPath);
    app.add_flag("--verbose", o.verbose, "Also show the sound libraries' own start-up messages");
    app.set_version_flag("--version", "vorn " VORN_VERSION, "Print the version and exit");
    // The manual page's EXIT STATUS says the same (tests/package compares them).
    app.footer(
        "Exit codes:\n"
        "  0    Normal end: the window was closed, or the frames or races asked for were played\n"
        "  1    A folder or file the run writes cannot be made, or the game's window (OpenGL 3.3) cannot be opened\n"
        "  2    Bad command line; the message names the option\n"
        "  3    Bad or missing assets, save or replay file (an unfinished recording too); the message names the file\n"
        "  4    A replay left its recording; the message names the first check that differs\n"
        "  5    The data folder is in use by another running Vorn\n"
        "  129  Stopped by SIGHUP: the summary printed, a recording closed or marked unfinished, the decided races "
        "saved\n"
        "  130  Stopped by SIGINT (Ctrl-C), as for 129\n"
        "  143  Stopped by SIGTERM, as for 129");
    try {
        app.parse(argc, argv);
        o.autoplay = !o.autoplayProfile.empty();
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return ExitBadCommandLine;
    }
    return std::nullopt;
}

}  // namespace Vorn
