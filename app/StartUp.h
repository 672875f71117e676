#pragma once

#include "app/ReplaySession.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Vorn {

// The work between the window and the first frame as a list of steps, so that it can run in a
// row (the desktop's loading thread, a headless run) or one step a frame where there are no
// threads (a page, whose progress bar then moves between frames). The first failure ends it.
class StartUp {
public:
    using Step = std::function<std::optional<RunFailure>()>;

    void Add(Step step) { _steps.push_back(std::move(step)); }
    // Runs the next step; its failure, which also ends the start.
    std::optional<RunFailure> RunNext();
    std::optional<RunFailure> RunAll();

    bool Done() const { return _next == _steps.size(); }
    // The share of the steps run, 0…1 (1 with no steps).
    float Progress() const;

private:
    std::vector<Step> _steps;
    std::size_t _next = 0;
};

}  // namespace Vorn
