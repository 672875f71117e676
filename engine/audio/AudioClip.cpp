#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DecodedSound.h"

#include <AL/al.h>

#include <algorithm>

namespace Engine {
std::unique_ptr<AudioClip> AudioClip::Create(AudioDevice& device, std::string name, const std::vector<int16_t>& samples,
                                             int channels, int sampleRate, std::string& why) {
    if (channels != 1 && channels != 2) {
        why = std::to_string(channels) + " channels (only mono and stereo play)";
        return nullptr;
    }
    if (sampleRate <= 0) {
        why = "invalid sample rate " + std::to_string(sampleRate);
        return nullptr;
    }
    // Stereo samples come in pairs, so 5 samples in 2 channels are refused, while 6 make 3 frames.
    if (samples.empty() || samples.size() % static_cast<size_t>(channels) != 0) {
        why = "no complete audio frames";
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_frequency = sampleRate;
    clip->_frames = static_cast<int64_t>(samples.size()) / channels;
    // False on a silent device: the clip is still made, with its length and format but buffer 0.
    if (device.MakeCurrent()) {
        // Clears any older error, so that the check below reports only on these two calls.
        alGetError();
        alGenBuffers(1, &clip->_buffer);
        alBufferData(clip->_buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sampleRate);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            // The clip has no device yet, so its destructor returns early and would not free the
            // buffer.
            alDeleteBuffers(1, &clip->_buffer);
            why = std::string("OpenAL refused the buffer (") + alGetString(error) + ")";
            return nullptr;
        }
    }
    // Linked only once nothing more can be refused, so the device never lists a clip that failed.
    clip->_device = &device;
    device._clips.push_back(clip.get());
    return clip;
}

AudioClip::LoadResult AudioClip::FromSamples(AudioDevice& device, std::string name, const std::vector<int16_t>& samples,
                                             int channels, int sampleRate) {
    std::string why;
    // Built before the name is moved into Create.
    const std::string label = "Cannot create audio clip '" + name + "': ";
    auto clip = Create(device, std::move(name), samples, channels, sampleRate, why);
    return clip ? LoadResult{std::move(clip), {}} : LoadResult{nullptr, label + why};
}

AudioClip::LoadResult AudioClip::Load(AudioDevice& device, const std::filesystem::path& file) {
    auto fail = [&file](const std::string& why) {
        return LoadResult{nullptr, "Cannot load audio clip " + file.string() + ": " + why};
    };
    auto sound = DecodedSound::Read(file);
    if (!sound) return fail(sound.Error());
    std::string why;
    auto clip = Create(device, file.stem().string(), sound->samples, sound->channels, sound->sampleRate, why);
    return clip ? LoadResult{std::move(clip), {}} : fail(why);
}

// A null device means that creation failed or the device died first; either way there is nothing
// left to unlink.
AudioClip::~AudioClip() {
    if (!_device) {
        return;
    }
    // Sources let go before Detach, because OpenAL refuses to delete a buffer that is still
    // attached to one.
    for (AudioSource* source : _device->_sources) {
        if (source->Clip() == this) {
            source->SetClip(nullptr);
        }
    }
    auto& clips = _device->_clips;
    clips.erase(std::remove(clips.begin(), clips.end(), this), clips.end());
    Detach();
}

// Also called by the dying device while its context still exists. Clearing the device pointer
// makes the clip's later destructor a no-op; name, length and format stay readable.
void AudioClip::Detach() {
    if (_buffer && _device && _device->MakeCurrent()) {
        alDeleteBuffers(1, &_buffer);
    }
    _buffer = 0;
    _device = nullptr;
}

// Divides in double before narrowing: 22050 frames at 44100 Hz give 0.5. A zero frequency gives 0.
float AudioClip::Length() const {
    return _frequency > 0 ? static_cast<float>(static_cast<double>(_frames) / _frequency) : 0.0f;
}

}  // namespace Engine
