#pragma once

#include "engine/core/Object.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Vorn {

class LevelManager;

// Takes the pictures a player would see: the start page, the race under way, and the result
// page, each once, into a folder (start.png, race.png, result.png); the race a second after
// its start (go.png); two seconds into the first won and the first lost race's result, the
// podium (win.png, lose.png); and, if the race is paused, the pause overlay (pause.png).
class ScreenshotPlan {
public:
    explicit ScreenshotPlan(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // Makes the folder when missing; what stops pictures being written there, or "" when
    // nothing does. Checked before a run starts, so a run that cannot keep its pictures never plays.
    static std::string FolderProblem(const std::filesystem::path& folder);
    // Call after each frame was drawn; `shoot` writes the current frame to a file. Returns
    // the message of a picture that could not be written.
    std::optional<std::string> Update(double now, const std::function<bool(const std::string&)>& shoot);

private:
    void Take(const char* name, const std::function<bool(const std::string&)>& shoot);

    std::filesystem::path _folder;
    std::string _failed;
    Engine::Ref<LevelManager> _level;
    double _seen = -1, _raceStarted = -1, _decided = -1, _pausedAt = -1;
    bool _start = false, _go = false, _race = false, _result = false, _win = false, _lose = false, _pause = false;
};

}  // namespace Vorn
