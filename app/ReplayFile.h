#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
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
    int level = 0;
    int money = 0;
    std::string nickname;
    AxesSource axes = AxesSource::Input;
};

// A recorded run as text, one item per line, in this order:
//   vorn-replay 1
//   seed 3
//   level 0
//   money 0
//   nickname Player
//   axes pilot                         ("pilot" or "input")
//   0.70710677 -0.70710677 [press]     one line per frame; floats in the shortest form
//                                      that reads back to the same bits
//   end 2520                           the number of frame lines
// Frames are written as they happen, so a run cut short leaves a file without its end.
class ReplayFile {
public:
    static constexpr int kVersion = 1;

    ReplayStart start;
    std::vector<ReplayFrame> frames;

    // Fails with a message naming the file, the line and what was expected.
    static Engine::Result<ReplayFile> Read(const std::filesystem::path& path);

    static void WriteHeader(std::ostream& out, const ReplayStart& start);
    static void WriteFrame(std::ostream& out, const ReplayFrame& frame);
    static void WriteEnd(std::ostream& out, std::size_t frames);
};

}  // namespace Vorn
