#pragma once

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "framework/audio/IAudioSettingsLayer.h"

namespace Engine {
class Archive;
}

namespace Zarvik {

// Volume, pitch, mute and pause of one owner, stored unclamped. Volume and pitch writes
// always raise their event; mute and pause writes only when the value changes.
class AudioSettingsLayer final : public IAudioSettingsLayer {
public:
    AudioSettingsLayer() = default;
    // A copy takes the values only: no listeners, no running tween.
    AudioSettingsLayer(const AudioSettingsLayer& other);
    AudioSettingsLayer& operator=(const AudioSettingsLayer&) = delete;
    ~AudioSettingsLayer() override;

    float Volume() const override { return _volume; }
    float Pitch() const override { return _pitch; }
    bool Mute() const override { return _mute; }
    bool Pause() const override { return _pause; }

    // Stops a running volume tween first.
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetMute(bool mute);
    void SetPause(bool pause);
    // Back to volume 1, pitch 1, unmuted, unpaused, through the writes above.
    void Reset();
    // A float tween of the world's tween system from the volume it finds when it starts;
    // every step stores the value and raises OnVolumeChanged. Replaces a running one.
    Engine::Tween TweenVolume(float endValue, float duration);
    // Leaves the volume where the tween last put it; completion does not run.
    void StopTween();

    Engine::Event<float>& OnVolumeChanged() override { return _onVolumeChanged; }
    Engine::Event<float>& OnPitchChanged() override { return _onPitchChanged; }
    Engine::Event<bool>& OnMute() override { return _onMute; }
    Engine::Event<bool>& OnPause() override { return _onPause; }

    void Serialize(Engine::Archive& a);

private:
    float _volume = 1;
    float _pitch = 1;
    bool _mute = false;
    bool _pause = false;
    Engine::Tween _volumeTween;
    Engine::Event<float> _onVolumeChanged;
    Engine::Event<float> _onPitchChanged;
    Engine::Event<bool> _onMute;
    Engine::Event<bool> _onPause;
};

}  // namespace Zarvik
