#pragma once

#include "engine/core/Event.h"

namespace Zarvik {

class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    // The time scale last asked for; restored when the pause ends.
    virtual float LastTimeScale() const = 0;
    // The engine's time scale (0 while paused).
    virtual float Timescale() const = 0;
    // Takes effect at once unless paused, then when the pause ends.
    virtual void SetTimescale(float value) = 0;
    virtual bool IsPaused() const = 0;
    // Raises OnPauseEvent on every write, also when the value does not change.
    virtual void SetIsPaused(bool value) = 0;
    virtual Engine::Event<bool>& OnPauseEvent() = 0;
    virtual Engine::Event<float>& OnTimescaleChangedEvent() = 0;
};

}  // namespace Zarvik
