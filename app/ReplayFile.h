#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Vorn {

// One frame of a recorded run: the racer's axes as it got them, and whether the page's
// default button was pressed (the autoplay pilot starts and restarts races that way).
struct ReplayFrame {
    float horizontal = 0;
    float vertical = 0;
    bool press = false;
};

// Where the axes entered the frame while recording: the pilot sets them in its frame hook,
// the input after the world stepped. A replay feeds them at the same place.
enum class AxesSource { Pilot, Input };

// What a recorded run started from.
struct ReplayStart {
    std::uint64_t seed = 0;
    // The shared generator's state as the level scene loaded, for a file that begins there (one
    // race of a longer run); empty for a file that begins with the run.
    std::string random;
    int level = 0;
    int money = 0;
    std::string nickname;
    AxesSource axes = AxesSource::Input;
};

// A recorded run as text, one item per line, in this order:
//   vorn-replay 2
//   seed 3
//   random 5489 1301868182 …          only in a file that begins at a level load: the
//                                      generator's state there (the seed then only seeds
//                                      the start scene); its frames start with the first
//                                      frame after the run's first scene switch
//   level 0
//   money 0
//   nickname Player
//   axes pilot                         ("pilot" or "input")
//   0.70710677 -0.70710677 [press]     one line per frame; floats in the shortest form
//                                      that reads back to the same bits
//   check 9f86d081884c7d65             after every kCheckEvery-th frame: the state hash then
//   end 2520 6b86b273ff34fce1          the number of frame lines and the final state hash
//   unfinished 1800 6b86b273ff34fce1   instead of the end, for a run a signal stopped mid-race:
//                                      such a file is refused by Read, saying so
// Frames are written as they happen, so a run killed leaves a file without its end.
// Version 1 files (no random, no checks, "end N") are still read; they cannot be checked.
class ReplayFile {
public:
    static constexpr int kVersion = 2;
    static constexpr long kCheckEvery = 60;

    int version = kVersion;
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    // checks[i] is the hash after frame (i + 1) * kCheckEvery.
    std::vector<std::uint64_t> checks;
    std::optional<std::uint64_t> finalHash;

    // Fails with a message naming the file, the line and what was expected.
    static Engine::Result<ReplayFile> Read(const std::filesystem::path& path);

    static void WriteHeader(std::ostream& out, const ReplayStart& start);
    static void WriteFrame(std::ostream& out, const ReplayFrame& frame);
    static void WriteCheck(std::ostream& out, std::uint64_t hash);
    static void WriteEnd(std::ostream& out, std::size_t frames, std::uint64_t hash);
    static void WriteUnfinished(std::ostream& out, std::size_t frames, std::uint64_t hash);
};

}  // namespace Vorn
