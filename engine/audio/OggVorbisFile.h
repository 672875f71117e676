#pragma once

#include "engine/audio/DecodedSound.h"

#include <string_view>

namespace Engine {

// Ogg Vorbis. Every page's checksum is checked and the stream must end on its last page, so
// flipped bytes and a cut file fail rather than play as noise or stop short.
struct OggVorbisFile {
    static bool Recognises(std::string_view bytes);
    static Result<DecodedSound> Decode(std::string_view bytes);
};

}  // namespace Engine
