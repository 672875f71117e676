/*
 * Stores one owner's volume, pitch, mute and pause and tells listeners about writes. Each setter
 * stores first and raises its event second, because listeners such as AudioStream ignore the
 * event's value and read the layer again. At most one volume tween writes into the layer, and a
 * direct volume write ends it.
 */
#include "framework/audio/AudioSettingsLayer.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace Zarvik {

// The tween handle is left out because its callbacks write to the other layer; a copy holding it
// would stop the other's tween when destroyed.
AudioSettingsLayer::AudioSettingsLayer(const AudioSettingsLayer& other)
    : _volume(other._volume), _pitch(other._pitch), _mute(other._mute), _pause(other._pause) {}

// The tween writes into this layer; it must not outlive it.
AudioSettingsLayer::~AudioSettingsLayer() { StopTween(); }

Engine::Tween AudioSettingsLayer::TweenVolume(float endValue, float duration) {
    StopTween();
    _volumeTween =
        Engine::World::Current().GetSystem<Engine::TweenSystem>().To<float>([this] { return _volume; },
                                                                            [this](float value) {
                                                                                // Writes the field directly: SetVolume would call
                                                                                // StopTween and kill this tween at its first step.
                                                                                _volume = value;
                                                                                _onVolumeChanged.Invoke(value);
                                                                            },
                                                                            endValue, duration);
    return _volumeTween;
}

void AudioSettingsLayer::StopTween() { _volumeTween.Kill(); }

void AudioSettingsLayer::SetVolume(float volume) {
    StopTween();
    _volume = volume;
    _onVolumeChanged.Invoke(volume);
}

void AudioSettingsLayer::SetPitch(float pitch) {
    _pitch = pitch;
    _onPitchChanged.Invoke(pitch);
}

void AudioSettingsLayer::SetMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    _onMute.Invoke(mute);
}

void AudioSettingsLayer::SetPause(bool pause) {
    if (pause == _pause) return;
    _pause = pause;
    _onPause.Invoke(pause);
}

void AudioSettingsLayer::Reset() {
    StopTween();
    SetVolume(1);
    SetPitch(1);
    SetMute(false);
    SetPause(false);
}

// Passes the fields themselves to the archive, not the setters, so no event is raised here.
void AudioSettingsLayer::Serialize(Engine::Archive& a) {
    a("volume", _volume);
    a("pitch", _pitch);
    a("mute", _mute);
    a("pause", _pause);
}

}  // namespace Zarvik
