#include "engine/audio/OggVorbisFile.h"

#include <array>
#include <memory>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {
namespace {

using Fail = Result<DecodedSound>;

constexpr size_t kPageHeader = 27;
constexpr unsigned char kLastPage = 0x04;

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, starting at 0.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t PageCrc(std::string_view page) {
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        // The checksum field itself counts as zeros.
        unsigned char byte = i >= 22 && i < 26 ? 0 : static_cast<unsigned char>(page[i]);
        crc = (crc << 8) ^ CrcTable()[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// Walks every page: each whole, each with its checksum, the last one marked last and ending the file.
std::string CheckPages(std::string_view bytes) {
    size_t at = 0;
    bool last = false;
    while (at < bytes.size()) {
        const std::string where = std::to_string(at);
        if (last) return "bytes follow the last Ogg page, at byte " + where;
        if (bytes.size() - at < kPageHeader || bytes.substr(at, 4) != "OggS")
            return "no Ogg page where one should begin, at byte " + where;
        const auto segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at < kPageHeader + segments) return "the Ogg page at byte " + where + " is cut short";
        size_t body = 0;
        for (int i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
        const size_t length = kPageHeader + segments + body;
        if (bytes.size() - at < length)
            return "the Ogg page at byte " + where + " is cut short (the file ends at byte " +
                   std::to_string(bytes.size()) + ")";
        const std::string_view whole = bytes.substr(at, length);
        uint32_t stored = 0;
        for (int i = 3; i >= 0; --i) stored = stored << 8 | static_cast<unsigned char>(whole[22 + i]);
        if (PageCrc(whole) != stored) return "the checksum of the Ogg page at byte " + where + " is wrong";
        last = static_cast<unsigned char>(whole[5]) & kLastPage;
        at += length;
    }
    return last ? std::string() : "the Ogg stream ends before its last page (a cut file)";
}

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

bool OggVorbisFile::Recognises(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

Result<DecodedSound> OggVorbisFile::Decode(std::string_view bytes) {
    if (std::string problem = CheckPages(bytes); !problem.empty()) return Fail::Fail(problem);
    int error = 0;
    std::unique_ptr<stb_vorbis, Closer> vorbis(stb_vorbis_open_memory(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) return Fail::Fail("not a Vorbis stream (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2)
        return Fail::Fail(std::to_string(info.channels) + " channels (only mono and stereo play)");
    DecodedSound sound;
    sound.channels = info.channels;
    sound.sampleRate = static_cast<int>(info.sample_rate);
    const unsigned int expected = stb_vorbis_stream_length_in_samples(vorbis.get());
    sound.samples.reserve(static_cast<size_t>(expected) * info.channels);
    short chunk[4096];
    for (;;) {
        int frames = stb_vorbis_get_samples_short_interleaved(vorbis.get(), info.channels, chunk, 4096);
        if (frames <= 0) break;
        sound.samples.insert(sound.samples.end(), chunk, chunk + static_cast<size_t>(frames) * info.channels);
    }
    if (sound.samples.empty()) return Fail::Fail("no audio frames");
    return sound;
}

}  // namespace Engine
