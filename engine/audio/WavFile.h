#pragma once

#include "engine/audio/DecodedSound.h"

#include <string_view>

namespace Engine {

// RIFF WAVE with integer PCM of 8, 16, 24 or 32 bits, or 32-bit float, mono or stereo.
struct WavFile {
    static bool Recognises(std::string_view bytes);
    static Result<DecodedSound> Decode(std::string_view bytes);
};

}  // namespace Engine
