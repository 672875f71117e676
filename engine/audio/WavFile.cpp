#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace Engine {
namespace {

using Fail = Result<DecodedSound>;

uint32_t Le(std::string_view bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct Format {
    int encoding = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<std::string> ReadFormat(std::string_view chunk, Format& format) {
    if (chunk.size() < 16) return "its format chunk is " + std::to_string(chunk.size()) + " bytes, short of 16";
    format.encoding = static_cast<int>(Le(chunk, 0, 2));
    format.channels = static_cast<int>(Le(chunk, 2, 2));
    format.sampleRate = static_cast<int>(Le(chunk, 4, 4));
    format.blockAlign = static_cast<int>(Le(chunk, 12, 2));
    format.bits = static_cast<int>(Le(chunk, 14, 2));
    if (format.encoding == 0xfffe && chunk.size() >= 26) format.encoding = static_cast<int>(Le(chunk, 24, 2));
    if (format.encoding != 1 && format.encoding != 3)
        return "WAV of " + std::to_string(format.bits) + " bits a sample in encoding " +
               std::to_string(format.encoding) + " (8, 16, 24 or 32-bit PCM, or 32-bit float)";
    const bool integer = format.encoding == 1;
    if (integer ? (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32) : format.bits != 32)
        return "WAV of " + std::to_string(format.bits) + " bits a sample in encoding " +
               std::to_string(format.encoding) + " (8, 16, 24 or 32-bit PCM, or 32-bit float)";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels (only mono and stereo play)";
    if (format.sampleRate < 1000 || format.sampleRate > 384000)
        return "a sample rate of " + std::to_string(format.sampleRate) + " Hz";
    if (format.blockAlign != format.channels * format.bits / 8)
        return "frames of " + std::to_string(format.blockAlign) + " bytes for " + std::to_string(format.channels) +
               " channels of " + std::to_string(format.bits) + " bits";
    return std::nullopt;
}

int16_t Sample(std::string_view data, size_t at, const Format& format) {
    if (format.encoding == 3) {
        uint32_t bits = Le(data, at, 4);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) value = 0.0f;
        return static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, value)) * 32767.0f));
    }
    switch (format.bits) {
        case 8: return static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(data[at])) - 128) << 8);
        case 16: return static_cast<int16_t>(Le(data, at, 2));
        case 24: return static_cast<int16_t>(Le(data, at + 1, 2));
        default: return static_cast<int16_t>(Le(data, at + 2, 2));
    }
}

}  // namespace

bool WavFile::Recognises(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

Result<DecodedSound> WavFile::Decode(std::string_view bytes) {
    if (!Recognises(bytes)) return Fail::Fail("not a RIFF WAVE file");
    std::optional<Format> format;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = Le(bytes, at + 4, 4);
        const uint64_t left = bytes.size() - at - 8;
        if (size > left)
            return Fail::Fail("WAV chunk '" + std::string(id) + "' at byte " + std::to_string(at) + " claims " +
                              std::to_string(size) + " bytes, and the file holds " + std::to_string(left) +
                              " after it");
        const std::string_view chunk = bytes.substr(at + 8, size);
        if (id == "fmt ") {
            format.emplace();
            if (auto problem = ReadFormat(chunk, *format)) return Fail::Fail(*problem);
        } else if (id == "data") {
            if (!format) return Fail::Fail("its sound data comes before its format");
            if (chunk.size() % format->blockAlign != 0)
                return Fail::Fail("its sound data ends inside a frame (a cut file)");
            if (chunk.empty()) return Fail::Fail("no audio frames");
            DecodedSound sound;
            sound.channels = format->channels;
            sound.sampleRate = format->sampleRate;
            const size_t width = format->bits / 8;
            sound.samples.reserve(chunk.size() / width);
            for (size_t i = 0; i < chunk.size(); i += width) sound.samples.push_back(Sample(chunk, i, *format));
            return sound;
        }
        at += 8 + size + (size & 1);
    }
    return Fail::Fail(format ? "no sound data" : "no format chunk");
}

}  // namespace Engine
