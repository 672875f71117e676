#pragma once

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;
class AudioSource;

// One OpenAL Soft output. Clips and sources are made against a device; the device
// may die first, after which they are inert. Silent devices keep every source's
// logical state (playing, paused, position) so headless runs behave like real ones.
class AudioDevice {
public:
    enum class Mode {
        Output,    // the system's default output, mixing in real time
        Loopback,  // mixes only when Render/Advance is called: deterministic
        Silent,    // no OpenAL at all
    };

    // Falls back to a silent device (and says so once per process) when there is
    // no usable output.
    static std::unique_ptr<AudioDevice> OpenDefault();
    // Null when the OpenAL build lacks loopback rendering.
    static std::unique_ptr<AudioDevice> CreateLoopback(int sampleRate = 44100);
    static std::unique_ptr<AudioDevice> CreateSilent();
    // The sound libraries (OpenAL Soft, ALSA) print their own start-up complaints, such as a
    // missing sound card, to the console; they are kept out unless shown. Takes effect for
    // devices opened after the call; an ALSOFT_LOGLEVEL in the environment wins.
    static void ShowLibraryMessages(bool show);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Mode GetMode() const { return _mode; }
    bool IsSilent() const { return _mode == Mode::Silent; }
    int SampleRate() const { return _sampleRate; }
    // Seconds this device has been advanced or rendered.
    double Time() const { return _time; }

    // Called once per frame by the game loop. Loopback renders the matching number
    // of frames, Silent moves its sources on, Output has nothing to do.
    void Advance(double seconds);

    // Loopback: mixes `frames` stereo frames and returns them interleaved (L, R) in
    // [-1, 1]. Other modes return silence after advancing the same time.
    std::vector<float> Render(int frames);

private:
    friend class AudioClip;
    friend class AudioSource;

    explicit AudioDevice(Mode mode) : _mode(mode) {}
    bool MakeCurrent() const;
    void RenderInto(std::vector<float>& samples, int frames);

    Mode _mode;
    int _sampleRate = 0;
    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    void* _renderSamples = nullptr;
    double _time = 0.0;
    double _unrenderedFrames = 0.0;
    std::vector<float> _scratch;
    std::vector<AudioSource*> _sources;
    std::vector<AudioClip*> _clips;
};

}  // namespace Engine
