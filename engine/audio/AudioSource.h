#pragma once

namespace Engine {

class AudioClip;
class AudioDevice;

// A 2D (unspatialised) voice playing one clip.
class AudioSource {
public:
    explicit AudioSource(AudioDevice& device);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source.
    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const { return _clip; }

    void SetVolume(float volume);  // clamped to [0, 1]
    float Volume() const { return _volume; }
    // Speed and pitch together; 0 or below holds the sound still.
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    // Silences without touching Volume().
    void SetMute(bool mute);
    bool Mute() const { return _mute; }

    // From the start (or from SetTime's position if set while stopped). No clip: stays stopped.
    void Play();
    void Stop();
    void Pause();    // only a playing source pauses
    void UnPause();  // resumes where Pause left off

    // False while paused.
    bool IsPlaying() const;
    bool IsPaused() const;

    // Playback position in seconds of the clip.
    float Time() const;
    void SetTime(float seconds);

    // The OpenAL source name; 0 on a silent device.
    unsigned int NativeHandle() const { return _source; }

private:
    friend class AudioDevice;
    friend class AudioClip;

    enum class State { Stopped, Playing, Paused };

    State CurrentState() const;
    void ApplyGain();
    void AdvanceSilent(double seconds);
    void Detach();

    AudioDevice* _device;
    unsigned int _source = 0;
    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    float _startTime = 0.0f;
    // Silent devices only.
    State _state = State::Stopped;
    double _position = 0.0;
};

}  // namespace Engine
