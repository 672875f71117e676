#pragma once

#include "engine/core/Component.h"
#include "framework/audio/AudioSettingsLayer.h"
#include "framework/audio/IAudioSettingsManager.h"

namespace Zarvik {

// The master layer. On creation it applies the stored master, music and default volumes
// and mutes, then stores every later change of them at once.
class AudioSettingsManager : public Engine::Component, public IAudioSettingsManager {
public:
    static IAudioSettingsManager* Instance();

    AudioSettingsLayer& Settings() override { return _settings; }

    void OnCreate() override;

private:
    AudioSettingsLayer _settings;
};

}  // namespace Zarvik
