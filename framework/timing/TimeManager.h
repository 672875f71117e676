#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/timing/ITimeManager.h"
#include "framework/util/ServiceRegistry.h"

namespace Zarvik {

// Pause and time scale of the whole game.
class TimeManager : public Engine::Component, public ITimeManager {
public:
    static ITimeManager* Instance();

    float LastTimeScale() const override { return _lastTimeScale; }
    float Timescale() const override;
    void SetTimescale(float value) override;
    bool IsPaused() const override { return _isPaused; }
    void SetIsPaused(bool value) override;
    Engine::Event<bool>& OnPauseEvent() override { return _onPause; }
    Engine::Event<float>& OnTimescaleChangedEvent() override { return _onTimescaleChanged; }

    // The app calls this on window focus changes: losing focus pauses the game, regaining
    // it resumes, unless the game was already paused for another reason or a pause was
    // written while focus was away (a pause menu that opened on it keeps the game paused).
    static void OnApplicationFocus(bool hasFocus);

    void OnCreate() override;

private:
    void SetPaused(bool value, bool byFocusLoss);

    bool _isPaused = false;
    bool _pausedByFocusLoss = false;
    float _lastTimeScale = 1;
    Engine::Event<bool> _onPause;
    Engine::Event<float> _onTimescaleChanged;
};

}  // namespace Zarvik
