#include "engine/audio/DecodedSound.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/WavFile.h"

#include <fstream>
#include <system_error>

namespace Engine {
namespace {

// Far above the longest sound the game ships (the music, about 400 KB).
constexpr std::uintmax_t kLargestFile = 64u << 20;

}  // namespace

Result<DecodedSound> DecodedSound::Read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return Result<DecodedSound>::Fail("not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return Result<DecodedSound>::Fail(error.message());
    if (size > kLargestFile)
        return Result<DecodedSound>::Fail(std::to_string(size) + " bytes, more than a sound may have (" +
                                          std::to_string(kLargestFile) + ")");
    if (size == 0) return Result<DecodedSound>::Fail("an empty file");
    std::string bytes(static_cast<size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return Result<DecodedSound>::Fail("cannot be read");
    return Decode(bytes);
}

Result<DecodedSound> DecodedSound::Decode(std::string_view bytes) {
    if (WavFile::Recognises(bytes)) return WavFile::Decode(bytes);
    if (OggVorbisFile::Recognises(bytes)) return OggVorbisFile::Decode(bytes);
    return Result<DecodedSound>::Fail("neither a WAV nor an Ogg Vorbis file");
}

}  // namespace Engine
