#include "app/ReplaySession.h"

#include "app/CommandLine.h"
#include "app/ReplayBoundary.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ScratchDataFolder.h"
#include "app/StateHash.h"
#include "engine/platform/PrefsStore.h"
#include "game/movement/JoystickAxes.h"

#include <cstdio>
#include <filesystem>

namespace Vorn {

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
ReplaySession::ReplaySession() = default;
ReplaySession::~ReplaySession() = default;

// The folder and extension stay: out/run.replay and race 2 give out/run-2.replay.
std::filesystem::path ReplaySession::RacePath(const std::filesystem::path& path, int race) {
    std::filesystem::path named = path;
    named.replace_filename(path.stem().string() + "-" + std::to_string(race) + path.extension().string());
    return named;
}

std::optional<RunFailure> ReplaySession::Prepare(Options& options) {
    if (options.replay.empty()) return std::nullopt;
    auto file = ReplayFile::Read(options.replay);
    if (!file) return RunFailure{file.Error(), ExitBadAssets};
    if (const auto recorded = file.Value().recordedInputs) {
        ReplayInputs inputs(file.Value().start);
        for (const ReplayFrame& frame : file.Value().frames) inputs.Add(frame);
        if (inputs.Digest() != *recorded)
            return RunFailure{
                options.replay + ": the nickname or the presses are not those recorded: their digest is " +
                    StateHash::Text(inputs.Digest()) + ", the end line gives " + StateHash::Text(*recorded),
                ExitReplayDiffers};
    }
    _player = std::make_unique<ReplayPlayer>(std::move(file.Value()));
    options.headless = true;
    options.seed = _player->start().seed;
    options.frames = _player->frameCount() + (_player->beginsAtLevelLoad() ? ReplayPlayer::kFramesToTheLevel : 0);
    if (options.dataDir.empty()) {
        std::string error;
        _scratch = ScratchDataFolder::Make(error);
        if (!_scratch) return RunFailure{error, 1};
        options.dataDir = _scratch->path().string();
    } else if (std::filesystem::exists(std::filesystem::path(options.dataDir) / Engine::PrefsStore::FileName)) {
        return RunFailure{"--replay with --data-dir " + options.dataDir +
                              ": that folder holds a save, which the replay would overwrite with the recorded start; "
                              "give an empty folder, or no --data-dir for a temporary one",
                          ExitBadCommandLine};
    }
    return std::nullopt;
}

void ReplaySession::UseStore(Engine::PrefsStore& prefs, const Options& options) {
    // Kept because EndFrame reads the saved values again when each race has its own file, so the
    // store must outlive those calls.
    _prefs = &prefs;
    if (_player) _player->WriteSavedStart(prefs);
    if (options.record.empty()) return;
    _start.seed = options.seed;
    _start.axes = options.autoplay ? AxesSource::Pilot : AxesSource::Input;
    ReplayRecorder::ReadSavedStart(prefs, _start);
}

std::optional<RunFailure> ReplaySession::Start(Engine::World& world, const Options& options) {
    if (!_player && options.record.empty()) return std::nullopt;
    ReplayBoundary::Of(world);  // from here on it sees every scene switch
    if (_player) _player->Start(world);
    if (options.record.empty()) return std::nullopt;
    _recordPath = options.record;
    _perRace = options.races && *options.races > 1;
    // One file for the run from its start, or one per race from the first level load on.
    return _perRace ? std::nullopt : OpenRecording(world, _recordPath);
}

std::optional<RunFailure> ReplaySession::OpenRecording(Engine::World& world, const std::filesystem::path& path) {
    std::string error;
    _recorder = ReplayRecorder::Open(path, _start, world, error);
    if (!_recorder) return RunFailure{error, 1};
    return std::nullopt;
}

std::optional<RunFailure> ReplaySession::CloseRecording(std::uint64_t hash) {
    // Taken out of the member first, so no recorder is left there even if closing fails. At the
    // first level load of a run of several races none is open, which is no failure.
    std::unique_ptr<ReplayRecorder> recorder = std::move(_recorder);
    if (!recorder) return std::nullopt;
    std::string line = StateHash::Line(hash);
    _hashLines.push_back(_perRace ? line + " for " + recorder->path().string() : line);
    if (!recorder->Finish(hash))
        return RunFailure{recorder->path().string() + ": the replay file could not be written in full", 1};
    return std::nullopt;
}

void ReplaySession::BeginFrame(long frame) {
    if (_player) _player->BeginFrame(frame);
}

std::optional<RunFailure> ReplaySession::EndFrame(Engine::World& world) {
    if (!_player && _recordPath.empty()) return std::nullopt;
    ReplayBoundary::Frame frame = ReplayBoundary::Of(world).TakeFrame();
    _lastHash = frame.hash;
    _stepped = true;
    if (_player) {
        if (auto differs = _player->EndFrame(world, frame)) return RunFailure{*differs, ExitReplayDiffers};
        return std::nullopt;
    }
    if (_recorder) _recorder->EndFrame(world, JoystickAxes::Horizontal(), JoystickAxes::Vertical(), frame.hash);
    if (!_perRace || !frame.switched) return std::nullopt;
    // The frame that loaded a level was the last of the race before: the next file starts here.
    if (auto failed = CloseRecording(frame.hash)) return failed;
    // The first switch opens run-1, the second closes it and opens run-2. The new header needs the
    // generator state and saved values as they stand at this switch, so both are refreshed before
    // opening.
    _start.random = frame.randomOfNewScene;
    ReplayRecorder::ReadSavedStart(*_prefs, _start);
    return OpenRecording(world, RacePath(_recordPath, ++_race));
}

bool ReplaySession::Done() const { return _player && _player->Done(); }

std::optional<RunFailure> ReplaySession::Finish() {
    if (!_player && _recordPath.empty()) return std::nullopt;
    std::uint64_t hash = _stepped ? _lastHash : StateHash::OfRun();
    if (_player) {
        if (!_player->Done())
            return RunFailure{"the replay ended before its recorded frames: the level scene did not load within " +
                                  std::to_string(ReplayPlayer::kFramesToTheLevel) + " frames",
                              ExitReplayDiffers};
        std::printf("%s (%s)\n", StateHash::Line(hash).c_str(), _player->Verdict().c_str());
        return std::nullopt;
    }
    auto failed = CloseRecording(hash);
    PrintHashLines();
    return failed;
}

std::optional<RunFailure> ReplaySession::Stop() {
    PrintHashLines();
    std::unique_ptr<ReplayRecorder> recorder = std::move(_recorder);
    if (!recorder) return std::nullopt;
    std::uint64_t hash = _stepped ? _lastHash : StateHash::OfRun();
    if (!recorder->MarkUnfinished(hash))
        return RunFailure{recorder->path().string() + ": the replay file could not be written in full", 1};
    std::printf("replay: %s is unfinished after %zu frames\n", recorder->path().string().c_str(), recorder->frames());
    return std::nullopt;
}

void ReplaySession::PrintHashLines() const {
    for (const std::string& line : _hashLines) std::printf("%s\n", line.c_str());
}

}  // namespace Vorn
