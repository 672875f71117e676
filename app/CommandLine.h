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
};

enum ExitCode { ExitOk = 0, ExitBadCommandLine = 2, ExitBadAssets = 3, ExitReplayDiffers = 4 };

// Parses argv; on a bad command line prints what is wrong and returns the exit code to use.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace Vorn
