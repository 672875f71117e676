#pragma once

#include "app/ReplayFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class PrefsStore;
class World;
}  // namespace Engine

namespace Vorn {

struct Options;
class ReplayPlayer;
class ReplayRecorder;
class ScratchDataFolder;

// Why a run cannot go on, and the exit code to end it with.
struct RunFailure {
    std::string message;
    int exitCode;
};

// The recording (--record) or replaying (--replay) side of a run; idle when neither was asked
// for. Main calls it at the points below, in this order.
class ReplaySession {
public:
    ReplaySession();
    ~ReplaySession();

    // Reads the replay and sets the run up as recorded: headless, its seed and frame count, and
    // a data folder that is not the player's save.
    std::optional<RunFailure> Prepare(Options& options);
    // Once the store is configured and before the world starts: the saved start is read for a
    // recording and written for a replay.
    void UseStore(Engine::PrefsStore& prefs, const Options& options);
    // Where the pilot is made, after the start scene loaded.
    std::optional<RunFailure> Start(Engine::World& world, const Options& options);
    void BeginFrame(long frame);
    // After each step, once the racer's axes are set. Fails when a replay has left its
    // recording, or the next race's file cannot be written.
    std::optional<RunFailure> EndFrame(Engine::World& world);
    // After the last frame: closes the recording and prints the hash of the final state; for a
    // replay, whether it matches the recorded one.
    std::optional<RunFailure> Finish();
    // Instead of Finish, for a run a signal stopped between frames: the race files already
    // closed stay as they are and print their hashes; the one being written is marked
    // unfinished. A replay stopped so is not compared.
    std::optional<RunFailure> Stop();

    bool replaying() const { return _player != nullptr; }
    // A replay has fed all its frames.
    bool Done() const;

    // Where race `race` (from 1) of a run recorded to `path` goes: "run.replay" gives
    // "run-1.replay", "run-2.replay", ...
    static std::filesystem::path RacePath(const std::filesystem::path& path, int race);

private:
    std::optional<RunFailure> OpenRecording(Engine::World& world, const std::filesystem::path& path);
    std::optional<RunFailure> CloseRecording(std::uint64_t hash);
    void PrintHashLines() const;

    ReplayStart _start;
    Engine::PrefsStore* _prefs = nullptr;
    std::unique_ptr<ReplayPlayer> _player;
    std::unique_ptr<ReplayRecorder> _recorder;
    std::unique_ptr<ScratchDataFolder> _scratch;
    // A run of several races records each to a file of its own, from its level's load.
    std::filesystem::path _recordPath;
    bool _perRace = false;
    int _race = 0;
    std::uint64_t _lastHash = 0;
    bool _stepped = false;
    std::vector<std::string> _hashLines;
};

}  // namespace Vorn
