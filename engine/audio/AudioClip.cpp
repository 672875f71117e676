#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

struct SndFile {
    SNDFILE* file = nullptr;
    ~SndFile() {
        if (file) {
            sf_close(file);
        }
    }
};

// Ten minutes of 48 kHz sound: far more than any clip, far less than a claim that eats memory.
constexpr sf_count_t MaxFrames = 48000 * 600;

uint32_t LittleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// libsndfile plays a WAV whose data chunk claims more than the file holds (cut short, or
// 4 GB) and odd sample widths without a word: each chunk must fit the file, and samples be
// whole bytes of PCM or 32-bit floats.
std::string WaveHeaderProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12] = {};
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return {};  // not a WAV: libsndfile judges it
    }
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    uintmax_t at = sizeof riff;
    bool format = false;
    while (at + 8 <= size) {
        unsigned char chunk[8] = {};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
            break;
        }
        const std::string id(reinterpret_cast<const char*>(chunk), 4);
        const uint32_t length = LittleEndian(chunk + 4, 4);
        if (length > size - at - 8) {
            return "WAV chunk '" + id + "' at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes, and the file holds " + std::to_string(size - at - 8) + " after it";
        }
        if (id == "fmt " && length >= 16) {
            unsigned char fmt[16] = {};
            in.read(reinterpret_cast<char*>(fmt), sizeof fmt);
            const uint32_t encoding = LittleEndian(fmt, 2);
            const uint32_t bits = LittleEndian(fmt + 14, 2);
            const bool pcm =
                (encoding == 1 || encoding == 0xFFFE) && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!pcm && !(encoding == 3 && bits == 32)) {
                return "WAV of " + std::to_string(bits) + " bits a sample in encoding " + std::to_string(encoding) +
                       " (8, 16, 24 or 32-bit PCM, or 32-bit float)";
            }
            format = true;
        }
        if (id == "data" && !format) {
            return "WAV data before its format chunk";
        }
        at += 8 + length + (length & 1);
    }
    return {};
}

uint32_t OggCrc(const unsigned char* data, std::size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n << 24;
            for (int k = 0; k < 8; ++k) c = c & 0x80000000u ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// libvorbis skips a page whose checksum fails and plays on, and libsndfile sizes the stream
// from the last page it finds: every page must be whole, in its place and carry its checksum.
std::string OggPagesProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.compare(0, 4, "OggS") != 0) {
        return {};  // not an Ogg stream: libsndfile judges it
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 27 || bytes.compare(at, 4, "OggS") != 0) {
            return "no Ogg page where one should begin, at byte " + std::to_string(at);
        }
        const auto* page = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        const std::size_t segments = page[26];
        if (bytes.size() - at < 27 + segments) {
            return "the Ogg page at byte " + std::to_string(at) + " is cut short";
        }
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            length += page[27 + i];
        }
        if (length > bytes.size() - at) {
            return "the Ogg page at byte " + std::to_string(at) + " is cut short (the file ends at byte " +
                   std::to_string(bytes.size()) + ")";
        }
        std::string copy(bytes, at, length);
        std::memset(copy.data() + 22, 0, 4);
        if (OggCrc(reinterpret_cast<const unsigned char*>(copy.data()), copy.size()) != LittleEndian(page + 22, 4)) {
            return "the checksum of the Ogg page at byte " + std::to_string(at) + " is wrong";
        }
        at += length;
    }
    return {};
}

}  // namespace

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
    if (samples.empty() || samples.size() % static_cast<size_t>(channels) != 0) {
        why = "no complete audio frames";
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_frequency = sampleRate;
    clip->_frames = static_cast<int64_t>(samples.size()) / channels;
    if (device.MakeCurrent()) {
        alGetError();
        alGenBuffers(1, &clip->_buffer);
        alBufferData(clip->_buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sampleRate);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            alDeleteBuffers(1, &clip->_buffer);
            why = std::string("OpenAL refused the buffer (") + alGetString(error) + ")";
            return nullptr;
        }
    }
    clip->_device = &device;
    device._clips.push_back(clip.get());
    return clip;
}

AudioClip::LoadResult AudioClip::FromSamples(AudioDevice& device, std::string name, const std::vector<int16_t>& samples,
                                             int channels, int sampleRate) {
    std::string why;
    const std::string label = "Cannot create audio clip '" + name + "': ";
    auto clip = Create(device, std::move(name), samples, channels, sampleRate, why);
    return clip ? LoadResult{std::move(clip), {}} : LoadResult{nullptr, label + why};
}

AudioClip::LoadResult AudioClip::Load(AudioDevice& device, const std::filesystem::path& file) {
    auto fail = [&file](const std::string& why) {
        return LoadResult{nullptr, "Cannot load audio clip " + file.string() + ": " + why};
    };
    for (auto check : {WaveHeaderProblem, OggPagesProblem}) {
        if (std::string problem = check(file); !problem.empty()) {
            return fail(problem);
        }
    }
    SF_INFO info{};
    SndFile sound;
    sound.file = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound.file) {
        return fail(sf_strerror(nullptr));
    }
    if (info.channels != 1 && info.channels != 2) {
        return fail(std::to_string(info.channels) + " channels (only mono and stereo play)");
    }
    if (info.frames <= 0) {
        return fail("no audio frames");
    }
    if (info.frames > MaxFrames) {
        return fail(std::to_string(info.frames) + " frames, more than " + std::to_string(MaxFrames));
    }
    // Decoded to the end in blocks, never sized from the header alone: a damaged stream
    // claims any length, and stops early or fails part way.
    std::vector<int16_t> samples;
    std::vector<int16_t> block(4096 * static_cast<size_t>(info.channels));
    sf_count_t decoded = 0;
    while (decoded <= info.frames) {
        const sf_count_t read = sf_readf_short(sound.file, block.data(), 4096);
        if (read <= 0) {
            break;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + read * info.channels);
        decoded += read;
    }
    if (sf_error(sound.file) != SF_ERR_NO_ERROR) {
        return fail(std::string("cannot decode: ") + sf_strerror(sound.file));
    }
    if (decoded != info.frames) {
        return fail("damaged: " + std::to_string(decoded) + " audio frames decode of the " +
                    std::to_string(info.frames) + " its header gives");
    }
    std::string why;
    auto clip = Create(device, file.stem().string(), samples, info.channels, info.samplerate, why);
    return clip ? LoadResult{std::move(clip), {}} : fail(why);
}

AudioClip::~AudioClip() {
    if (!_device) {
        return;
    }
    for (AudioSource* source : _device->_sources) {
        if (source->Clip() == this) {
            source->SetClip(nullptr);
        }
    }
    auto& clips = _device->_clips;
    clips.erase(std::remove(clips.begin(), clips.end(), this), clips.end());
    Detach();
}

void AudioClip::Detach() {
    if (_buffer && _device && _device->MakeCurrent()) {
        alDeleteBuffers(1, &_buffer);
    }
    _buffer = 0;
    _device = nullptr;
}

float AudioClip::Length() const {
    return _frequency > 0 ? static_cast<float>(static_cast<double>(_frames) / _frequency) : 0.0f;
}

}  // namespace Engine
