#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Engine {

// A sound file decoded whole into interleaved 16-bit samples.
struct DecodedSound {
    std::vector<int16_t> samples;
    int channels = 0;
    int sampleRate = 0;

    // A WAV (PCM, 8 to 32 bits) or an Ogg Vorbis file, by its first bytes. Damage anywhere,
    // a cut, a size field larger than the file, fails with a message that says what.
    static Result<DecodedSound> Read(const std::filesystem::path& file);
    static Result<DecodedSound> Decode(std::string_view bytes);
};

}  // namespace Engine
