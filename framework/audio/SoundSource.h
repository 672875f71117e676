#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Zarvik {

// An engine audio source on a scene object, playing on the world's AudioOutput. A copy
// (a clone of the object) gets its own engine source with the same settings, stopped.
class SoundSource : public Engine::Component {
public:
    SoundSource();
    SoundSource(const SoundSource& other);
    ~SoundSource() override;

    const std::shared_ptr<Engine::AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<Engine::AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    // Kept for data files and for a spatial mixer; the engine source plays unspatialised.
    float spatialBlend = 1;
    float minDistance = 1;
    float maxDistance = 500;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;

    // The engine source, made on first use.
    Engine::AudioSource& Native() const;

    void Serialize(Engine::Archive& a) override;

private:
    void ApplyAll() const;

    std::shared_ptr<Engine::AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    mutable std::unique_ptr<Engine::AudioSource> _native;
};

}  // namespace Zarvik
