#pragma once

#include "engine/core/Event.h"

namespace Zarvik {

// Read-only view of a settings layer, with its change events.
class IAudioSettingsLayer {
public:
    virtual ~IAudioSettingsLayer() = default;

    virtual float Volume() const = 0;
    virtual float Pitch() const = 0;
    virtual bool Mute() const = 0;
    virtual bool Pause() const = 0;

    virtual Engine::Event<float>& OnVolumeChanged() = 0;
    virtual Engine::Event<float>& OnPitchChanged() = 0;
    virtual Engine::Event<bool>& OnMute() = 0;
    virtual Engine::Event<bool>& OnPause() = 0;
};

}  // namespace Zarvik
