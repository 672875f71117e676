#include "framework/timing/TimeManager.h"

#include "engine/core/World.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {

ITimeManager* TimeManager::Instance() { return ServiceRegistry::Current<TimeManager>(); }

void TimeManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::DestroyImmediately())) return;
    _lastTimeScale = world().Time().timeScale;
    _isPaused = _lastTimeScale == 0;
}

float TimeManager::Timescale() const { return world().Time().timeScale; }

void TimeManager::SetTimescale(float value) {
    // While paused only the wanted value changes: SetTimescale(2) leaves the engine at 0, and
    // ending the pause then sets 2.
    if (!_isPaused) world().Time().timeScale = value;
    _lastTimeScale = value;
    _onTimescaleChanged.Invoke(value);
}

void TimeManager::SetIsPaused(bool value) { SetPaused(value, false); }

// The focus flag is settled before the event, so a handler that writes the pause again owns it.
void TimeManager::SetPaused(bool value, bool byFocusLoss) {
    _isPaused = value;
    _pausedByFocusLoss = byFocusLoss;
    world().Time().timeScale = value ? 0 : _lastTimeScale;
    _onPause.Invoke(value);
}

void TimeManager::OnApplicationFocus(bool hasFocus) {
    TimeManager* self = ServiceRegistry::Current<TimeManager>();
    if (!self) return;
    if (!hasFocus && !self->_isPaused) {
        self->SetPaused(true, true);
    } else if (hasFocus && self->_pausedByFocusLoss) {
        self->SetIsPaused(false);
    }
}

}  // namespace Zarvik
