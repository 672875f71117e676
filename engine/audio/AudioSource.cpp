/*
 * Plays one clip either through an OpenAL source or, when none was generated, on a clock kept in
 * _state and _position. A non-zero _source picks the branch: with it, OpenAL holds the play state
 * and offset; without it, the two fields do, and AdvanceSilent moves them. OpenAL calls follow a
 * successful MakeCurrent, since they act on the current context. The constructor enters the object
 * in the device's list and the destructor takes it out, unless Detach has already cut the tie.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// OpenAL rejects a pitch of zero or below; the silent clock treats those as "held".
constexpr float MinimumAlPitch = 1.0e-4f;

}  // namespace

AudioSource::AudioSource(AudioDevice& device) : _device(&device) {
    device._sources.push_back(this);
    if (device.MakeCurrent()) {
        alGenSources(1, &_source);
        // A source-relative position at the origin stays on the listener wherever it moves, and
        // zero rolloff removes distance attenuation.
        alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(_source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

AudioSource::~AudioSource() {
    if (!_device) {
        return;
    }
    // Detach leaves the device's list alone, so the entry must go here or the list would keep a
    // dangling pointer.
    auto& sources = _device->_sources;
    sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
    Detach();
}

void AudioSource::Detach() {
    if (_source && _device && _device->MakeCurrent()) {
        alSourceStop(_source);
        alDeleteSources(1, &_source);
    }
    // Cleared even if the context could not be made current. Later calls then take the silent
    // branch, and Play, finding no device, just stops.
    _source = 0;
    _device = nullptr;
    _state = State::Stopped;
}

void AudioSource::SetClip(const AudioClip* clip) {
    // OpenAL refuses a new AL_BUFFER on a playing or paused source, so the stop must come first.
    // It also drops a start time chosen for the old clip.
    Stop();
    _clip = clip;
    if (_source && _device->MakeCurrent()) {
        alSourcei(_source, AL_BUFFER, clip ? static_cast<ALint>(clip->_buffer) : 0);
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (_source && _device->MakeCurrent()) {
        alSourcef(_source, AL_PITCH, std::max(pitch, MinimumAlPitch));
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_source && _device->MakeCurrent()) {
        alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

void AudioSource::ApplyGain() {
    if (_source && _device->MakeCurrent()) {
        alSourcef(_source, AL_GAIN, _mute ? 0.0f : _volume);
    }
}

void AudioSource::Play() {
    if (!_device || !_clip) {
        Stop();
        return;
    }
    // The start time is used once: after SetTime(2) on a stopped source, the first Play begins at
    // 2 s and the next at 0.
    const float start = _startTime;
    _startTime = 0.0f;
    if (_source) {
        if (_device->MakeCurrent()) {
            // Rewind first: playing a paused AL source would resume it instead.
            alSourceRewind(_source);
            if (start > 0.0f) {
                alSourcef(_source, AL_SEC_OFFSET, start);
            }
            alSourcePlay(_source);
        }
        return;
    }
    _state = State::Playing;
    _position = start;
}

void AudioSource::Stop() {
    _startTime = 0.0f;
    if (_source) {
        if (_device->MakeCurrent()) {
            alSourceStop(_source);
        }
        return;
    }
    _state = State::Stopped;
    _position = 0.0;
}

void AudioSource::Pause() {
    if (CurrentState() != State::Playing) {
        return;
    }
    if (_source) {
        if (_device->MakeCurrent()) {
            alSourcePause(_source);
        }
        return;
    }
    _state = State::Paused;
}

void AudioSource::UnPause() {
    // Without this test, alSourcePlay would start a stopped source from the beginning.
    if (CurrentState() != State::Paused) {
        return;
    }
    if (_source) {
        if (_device->MakeCurrent()) {
            alSourcePlay(_source);
        }
        return;
    }
    _state = State::Playing;
}

AudioSource::State AudioSource::CurrentState() const {
    if (!_source) {
        return _state;
    }
    if (!_device->MakeCurrent()) {
        return State::Stopped;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    switch (state) {
        case AL_PLAYING: return State::Playing;
        case AL_PAUSED: return State::Paused;
        default: return State::Stopped;
    }
}

bool AudioSource::IsPlaying() const { return CurrentState() == State::Playing; }

bool AudioSource::IsPaused() const { return CurrentState() == State::Paused; }

float AudioSource::Time() const {
    const State state = CurrentState();
    if (state == State::Stopped) {
        // While stopped, this is the offset the next Play starts from.
        return _startTime;
    }
    if (!_source) {
        return static_cast<float>(_position);
    }
    ALfloat seconds = 0.0f;
    alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so any request clamps to 0.
    const float length = _clip ? _clip->Length() : 0.0f;
    seconds = std::clamp(seconds, 0.0f, length);
    if (CurrentState() == State::Stopped) {
        _startTime = seconds;
        return;
    }
    if (_source) {
        if (_device->MakeCurrent()) {
            alSourcef(_source, AL_SEC_OFFSET, seconds);
        }
        return;
    }
    _position = seconds;
}

void AudioSource::AdvanceSilent(double seconds) {
    if (_state != State::Playing || !_clip || _pitch <= 0.0f) {
        return;
    }
    const double length = _clip->Length();
    _position += seconds * _pitch;
    if (_position < length) {
        return;
    }
    // With a 2 s clip at 1.9 s, a 0.1 s step at pitch 2 gives 2.1: looping wraps to 0.1, otherwise
    // the source stops at 0. fmod also covers steps longer than the clip, and the length test
    // avoids a modulo by zero.
    if (_loop && length > 0.0) {
        _position = std::fmod(_position, length);
    } else {
        _state = State::Stopped;
        _position = 0.0;
    }
}

}  // namespace Engine
