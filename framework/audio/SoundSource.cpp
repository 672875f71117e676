/*
 * Keeps the sound settings in plain fields and mirrors them into an engine audio source that is
 * created only when first needed. Setters store the value and then push it through Native(), while
 * playback calls go straight to Native(). Settings loaded or copied before that first use reach
 * the engine through ApplyAll().
 */
#include "framework/audio/SoundSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "framework/audio/AudioClipField.h"
#include "framework/audio/AudioOutput.h"

namespace Zarvik {

SoundSource::SoundSource() = default;

// _native is left out, so the copy builds its own engine source on first use and never shares
// playback state.
SoundSource::SoundSource(const SoundSource& other)
    : Engine::Component(other),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      _clip(other._clip),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _mute(other._mute) {}

SoundSource::~SoundSource() = default;

// Even a query such as IsPlaying() creates the source here, so the component needs a world with an
// AudioOutput by then.
Engine::AudioSource& SoundSource::Native() const {
    if (!_native) {
        _native = std::make_unique<Engine::AudioSource>(AudioOutput::Of(world()).Device());
        ApplyAll();
    }
    return *_native;
}

void SoundSource::ApplyAll() const {
    _native->SetClip(_clip.get());
    _native->SetVolume(_volume);
    _native->SetPitch(_pitch);
    _native->SetLoop(_loop);
    _native->SetMute(_mute);
}

// The engine source receives a raw pointer; _clip holds the shared ownership behind it.
void SoundSource::SetClip(std::shared_ptr<Engine::AudioClip> clip) {
    _clip = std::move(clip);
    Native().SetClip(_clip.get());
}

void SoundSource::SetVolume(float volume) {
    _volume = volume;
    Native().SetVolume(volume);
}

void SoundSource::SetPitch(float pitch) {
    _pitch = pitch;
    Native().SetPitch(pitch);
}

void SoundSource::SetLoop(bool loop) {
    _loop = loop;
    Native().SetLoop(loop);
}

void SoundSource::SetMute(bool mute) {
    _mute = mute;
    Native().SetMute(mute);
}

void SoundSource::Play() { Native().Play(); }
void SoundSource::Stop() { Native().Stop(); }
void SoundSource::Pause() { Native().Pause(); }
void SoundSource::UnPause() { Native().UnPause(); }
bool SoundSource::IsPlaying() const { return Native().IsPlaying(); }
bool SoundSource::IsPaused() const { return Native().IsPaused(); }

// Only the fields are touched, with no call to Native(), so loading needs no audio device.
void SoundSource::Serialize(Engine::Archive& a) {
    a("clip", _clip);
    a("volume", _volume);
    a("pitch", _pitch);
    a("loop", _loop);
    a("mute", _mute);
    a("spatialBlend", spatialBlend);
    a("minDistance", minDistance);
    a("maxDistance", maxDistance);
}

}  // namespace Zarvik
