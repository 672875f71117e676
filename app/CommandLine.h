#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vorn {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::uint64_t seed = 12345;  // the shared generator's own first seed: a run without --seed plays as before
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    std::string screenshots;
    bool autoplay = false;
    std::string autoplayProfile;  // "expert" or "novice" with --autoplay
    std::optional<int> races;
    bool validateLevels = false;
    std::string record;
    std::string replay;
    bool verbose = false;
};

// Each is listed in the README.
enum ExitCode {
    ExitOk = 0,
    ExitCannotWrite = 1,  // a folder or file the run writes cannot be made: data folder, screenshot, recording
    ExitNoWindow = 1,     // a display exists, but the game's window or its OpenGL 3.3 cannot be had
    ExitBadCommandLine = 2,
    ExitBadAssets = 3,  // assets, the save or a replay file cannot be read
    ExitReplayDiffers = 4,
    ExitDataFolderInUse = 5,  // another running game holds the data folder's lock
    // A stop by SIGHUP, SIGINT or SIGTERM ends with 128 and the signal's number (129, 130, 143).
};

// Parses argv; on a bad command line prints what is wrong and returns the exit code to use.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace Vorn
