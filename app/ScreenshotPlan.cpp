#include "app/ScreenshotPlan.h"

#include "framework/timing/TimeManager.h"
#include "game/level/LevelManager.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Vorn {

namespace {
constexpr double kStartDelay = 1.0;   // the start page has faded in
constexpr double kGoDelay = 1.0;      // the start page has faded out, the race begun
constexpr double kRaceDelay = 8.0;    // racers carry blocks by now
constexpr double kResultDelay = 3.5;  // the earned coins finished counting
constexpr double kPodiumDelay = 2.0;  // the podium columns have risen
constexpr double kPauseDelay = 1.0;   // the pause overlay has faded in (on real time)
}  // namespace

std::string ScreenshotPlan::FolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return folder.string() + ": the folder for screenshots cannot be made: " + ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return folder.string() + ": not a folder, screenshots cannot go there";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return folder.string() + ": screenshots cannot be written in this folder: " + std::strerror(errno);
    return "";
}

void ScreenshotPlan::Take(const char* name, const std::function<bool(const std::string&)>& shoot) {
    std::error_code ec;  // a folder that cannot be made shows as the failed write below
    std::filesystem::create_directories(_folder, ec);
    auto path = _folder / (std::string(name) + ".png");
    if (!shoot(path.string()) && _failed.empty()) _failed = "could not write the screenshot " + path.string();
}

std::optional<std::string> ScreenshotPlan::Update(double now, const std::function<bool(const std::string&)>& shoot) {
    LevelManager* level = LevelManager::Instance();
    if (!level) return std::nullopt;
    if (!(_level == level)) {
        _level = level;
        _seen = now;
        _raceStarted = _decided = -1;
        level->OnLevelStarted.Add([this] { _raceStarted = -2; });
    }
    if (_raceStarted == -2) _raceStarted = now;
    if (_decided < 0 && level->RaceOutcome() != LevelManager::Outcome::None) _decided = now;
    if (!_start && _raceStarted < 0 && now - _seen >= kStartDelay) {
        _start = true;
        Take("start", shoot);
    }
    if (!_go && _raceStarted >= 0 && _decided < 0 && now - _raceStarted >= kGoDelay) {
        _go = true;
        Take("go", shoot);
    }
    if (!_race && _raceStarted >= 0 && _decided < 0 && now - _raceStarted >= kRaceDelay) {
        _race = true;
        Take("race", shoot);
    }
    if (_decided >= 0 && now - _decided >= kPodiumDelay) {
        const bool won = level->RaceOutcome() == LevelManager::Outcome::Won;
        bool& taken = won ? _win : _lose;
        if (!taken) {
            taken = true;
            Take(won ? "win" : "lose", shoot);
        }
    }
    Zarvik::ITimeManager* time = Zarvik::TimeManager::Instance();
    bool paused = time && time->IsPaused() && _raceStarted >= 0;
    if (!paused) _pausedAt = -1;
    if (paused && _pausedAt < 0) _pausedAt = now;
    if (!_pause && paused && now - _pausedAt >= kPauseDelay) {
        _pause = true;
        Take("pause", shoot);
    }
    if (!_result && _decided >= 0 && now - _decided >= kResultDelay) {
        _result = true;
        Take("result", shoot);
    }
    if (_failed.empty()) return std::nullopt;
    return _failed;
}

}  // namespace Vorn
