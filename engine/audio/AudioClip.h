#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioDevice;

// Decoded 16-bit PCM (mono or stereo) held in one OpenAL buffer of its device.
// Deleting a clip takes it off every source still holding it.
class AudioClip {
public:
    struct LoadResult {
        std::unique_ptr<AudioClip> clip;
        std::string error;  // names the file
        bool ok() const { return clip != nullptr; }
    };

    // A WAV or an Ogg Vorbis file, decoded whole; the clip's name is the file's stem.
    static LoadResult Load(AudioDevice& device, const std::filesystem::path& file);
    // Interleaved samples, `channels` 1 or 2.
    static LoadResult FromSamples(AudioDevice& device, std::string name, const std::vector<int16_t>& samples,
                                  int channels, int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    float Length() const;  // seconds
    int64_t Frames() const { return _frames; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }

private:
    friend class AudioDevice;
    friend class AudioSource;

    AudioClip() = default;
    static std::unique_ptr<AudioClip> Create(AudioDevice& device, std::string name, const std::vector<int16_t>& samples,
                                             int channels, int sampleRate, std::string& why);
    void Detach();

    AudioDevice* _device = nullptr;
    unsigned int _buffer = 0;  // 0 on a silent device
    std::string _name;
    int64_t _frames = 0;
    int _channels = 0;
    int _frequency = 0;
};

}  // namespace Engine
