#pragma once

#include "engine/core/Object.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Vorn {

class LevelManager;

// Takes the pictures a player would: the start page, the race under way, the result page
// and, if the race is paused, the pause overlay, each once, into a folder (start.png,
// race.png, result.png, pause.png).
class ScreenshotPlan {
public:
    explicit ScreenshotPlan(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // Call after each frame was drawn; `shoot` writes the current frame to a file.
    void Update(double now, const std::function<bool(const std::string&)>& shoot);

private:
    void Take(const char* name, const std::function<bool(const std::string&)>& shoot);

    std::filesystem::path _folder;
    Engine::Ref<LevelManager> _level;
    double _seen = -1, _raceStarted = -1, _decided = -1, _pausedAt = -1;
    bool _start = false, _race = false, _result = false, _pause = false;
};

}  // namespace Vorn
