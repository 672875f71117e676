#pragma once
// One run of the real game binary, timed from outside: its exit, CPU and peak memory from
// the kernel, and (when probed) each frame's swap time and GL draw calls from FrameProbe.

#include <string>
#include <vector>

struct FrameStamp {
    double msSinceLaunch;
    int drawCalls;   // issued since the swap before
    double sleptMs;  // waited for the frame cap since the swap before
};

struct GameRunResult {
    bool exitedCleanly = false;
    double wallMs = 0;  // launch to exit
    double cpuMs = 0;   // user + system of the game's every thread
    double maxRssMb = 0;
    std::vector<FrameStamp> frames;  // windowed and probed runs only
    std::string output;              // what the game printed, for failures
};

struct GameRunOptions {
    std::vector<std::string> arguments;
    int savedLevel = 0;  // index into the level list, as a save holds it
    bool probe = false;  // preload FrameProbe (windowed runs: it hooks the buffer swap)
};

// Runs the game in a fresh data folder holding only the saved level.
GameRunResult RunGame(const GameRunOptions& options);
