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
    // The cosmetic items worn, as saved; they change nothing in the race, only its look.
    std::string wearing;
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
//   wearing hat-cap,trail-blue         only when something was worn
//   axes pilot                         ("pilot" or "input")
//   0.70710677 -0.70710677 [press]     one line per frame; floats in the shortest form
//                                      that reads back to the same bits
//   check 9f86d081884c7d65             after every kCheckEvery-th frame: the state hash then
//   end 2520 6b86b273ff34fce1 0a1b…    the number of frame lines, the final state hash and
//                                      (version 3) the digest of the nickname and presses
//                                      (ReplayInputs)
//   unfinished 1800 6b86b273ff34fce1   instead of the end, for a run a signal stopped mid-race:
//                                      such a file is refused by Read, saying so
// Frames are written as they happen, so a run killed leaves a file without its end.
// Version 2 files (no inputs digest) still play, their nickname and presses unchecked;
// version 1 files (no random, no checks, "end N") too, and cannot be checked at all.
class ReplayFile {
public:
    static constexpr int kVersion = 3;
    static constexpr long kCheckEvery = 60;
    // Bounds that keep reading in bounded memory: a day of frames at 60 a second, and lines
    // far longer than any the recorder writes (the generator's state is about 6 KB).
    static constexpr std::size_t kMostFrames = 60L * 60 * 60 * 24;
    static constexpr std::size_t kLongestLine = 16384;
    // A day of frame lines with their checks is about 120 MB.
    static constexpr std::uintmax_t kLargestFile = 256u << 20;

    int version = kVersion;
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    // checks[i] is the hash after frame (i + 1) * kCheckEvery.
    std::vector<std::uint64_t> checks;
    std::optional<std::uint64_t> finalHash;
    // The inputs digest the end line gives (version 3).
    std::optional<std::uint64_t> recordedInputs;

    // Fails with a message naming the file, the line and what was expected.
    static Engine::Result<ReplayFile> Read(const std::filesystem::path& path);

    static void WriteHeader(std::ostream& out, const ReplayStart& start);
    static void WriteFrame(std::ostream& out, const ReplayFrame& frame);
    static void WriteCheck(std::ostream& out, std::uint64_t hash);
    static void WriteEnd(std::ostream& out, std::size_t frames, std::uint64_t hash, std::uint64_t inputs);
    static void WriteUnfinished(std::ostream& out, std::size_t frames, std::uint64_t hash);
};

// FNV-1a over what a replay feeds the game that leaves the racers' state as it was, so the
// state hashes cannot see it: the nickname, and the frame of every press (one on a page
// that takes no input yet, or after the race was decided, changes nothing). The axes, the
// seed and the saved start move the racers, and the state checks find an edit of those.
class ReplayInputs {
public:
    explicit ReplayInputs(const ReplayStart& start);
    void Add(const ReplayFrame& frame);
    std::uint64_t Digest() const { return _digest; }

private:
    void Mix(const void* data, std::size_t size);
    std::uint64_t _digest = 14695981039346656037ull;
    std::uint64_t _frame = 0;
};

}  // namespace Vorn
