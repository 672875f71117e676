#pragma once

#include "engine/core/Object.h"

#include <optional>
#include <string>

namespace Vorn {

class LevelManager;

// Tells how each race went, in one line: the level, who won, the money paid and how long it
// lasted from the start button to the decision.
class RaceReport {
public:
    // Call once per frame, after the world stepped, from the loop that steps it (the report
    // listens to the live level's start while that loop runs). Gives the line once, on the
    // frame its race is decided.
    std::optional<std::string> Update();

private:
    Engine::Ref<LevelManager> _watched;
    int _races = 0;
    int _moneyBefore = 0;
    double _startedAt = 0;
    bool _told = false;
};

}  // namespace Vorn
