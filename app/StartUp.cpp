#include "app/StartUp.h"

namespace Vorn {

std::optional<RunFailure> StartUp::RunNext() {
    if (Done()) return std::nullopt;
    std::optional<RunFailure> failure = _steps[_next++]();  // steps add none while they run
    if (failure) _next = _steps.size();
    return failure;
}

std::optional<RunFailure> StartUp::RunAll() {
    while (!Done())
        if (auto failure = RunNext()) return failure;
    return std::nullopt;
}

float StartUp::Progress() const {
    return _steps.empty() ? 1.0f : static_cast<float>(_next) / static_cast<float>(_steps.size());
}

}  // namespace Vorn
