#include "engine/audio/DecodedSound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

using namespace Engine;
using testing::HasSubstr;

namespace {

const std::filesystem::path kAudio = std::filesystem::path(VORN_SOURCE_DIR) / "assets/audio";

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void PutLe32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

size_t ChunkAt(const std::string& wav, const char* id) { return wav.find(id, 12); }

// What libsndfile, the tool the sounds are made with, reads from the same file.
std::vector<short> ReadWithSndfile(const std::filesystem::path& file, SF_INFO& info) {
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    EXPECT_TRUE(in) << sf_strerror(nullptr);
    std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
    if (in) {
        sf_readf_short(in, samples.data(), info.frames);
        sf_close(in);
    }
    return samples;
}

TEST(DecodedSoundTest, ShippedSoundsDecodeAsTheirMakerWroteThem) {
    for (const char* name : {"bridge_step.wav", "gate.wav", "win.ogg", "music.ogg"}) {
        SCOPED_TRACE(name);
        auto sound = DecodedSound::Read(kAudio / name);
        ASSERT_TRUE(sound) << sound.Error();
        SF_INFO info{};
        const std::vector<short> expected = ReadWithSndfile(kAudio / name, info);
        EXPECT_EQ(sound->channels, info.channels);
        EXPECT_EQ(sound->sampleRate, info.samplerate);
        ASSERT_EQ(sound->samples.size(), expected.size());
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, std::abs(sound->samples[i] - expected[i]));
        EXPECT_LE(worst, 2) << "decoders differ by more than rounding";
    }
}

TEST(DecodedSoundTest, EveryPcmWidthReadsAsSixteenBits) {
    const std::vector<short> tone = [] {
        std::vector<short> t(800);
        for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<short>(static_cast<int>(i * 97 % 4000) * 8 - 16000);
        return t;
    }();
    const struct {
        int format;
        int tolerance;  // 8 bits keep only the top byte
    } widths[] = {{SF_FORMAT_PCM_U8, 256},
                  {SF_FORMAT_PCM_16, 0},
                  {SF_FORMAT_PCM_24, 0},
                  {SF_FORMAT_PCM_32, 0},
                  {SF_FORMAT_FLOAT, 1}};
    const auto file = std::filesystem::temp_directory_path() / "vorn-decoded-sound-width.wav";
    for (const auto& width : widths) {
        SCOPED_TRACE(width.format);
        SF_INFO info{};
        info.channels = 2;
        info.samplerate = 8000;
        info.format = SF_FORMAT_WAV | width.format;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(out);
        if (width.format == SF_FORMAT_FLOAT) {  // a float file holds -1…1
            std::vector<float> scaled(tone.begin(), tone.end());
            for (float& v : scaled) v /= 32767.0f;
            sf_writef_float(out, scaled.data(), static_cast<sf_count_t>(scaled.size() / 2));
        } else {
            sf_writef_short(out, tone.data(), static_cast<sf_count_t>(tone.size() / 2));
        }
        sf_close(out);
        auto sound = DecodedSound::Read(file);
        ASSERT_TRUE(sound) << sound.Error();
        EXPECT_EQ(sound->channels, 2);
        EXPECT_EQ(sound->sampleRate, 8000);
        ASSERT_EQ(sound->samples.size(), tone.size());
        for (size_t i = 0; i < tone.size(); ++i) ASSERT_NEAR(sound->samples[i], tone[i], width.tolerance) << i;
    }
    std::filesystem::remove(file);
}

TEST(DecodedSoundTest, DamagedFilesFailSayingWhat) {
    const std::string wav = Bytes(kAudio / "gate.wav");
    const std::string ogg = Bytes(kAudio / "win.ogg");
    const size_t data = ChunkAt(wav, "data");
    const size_t format = ChunkAt(wav, "fmt ");
    ASSERT_NE(data, std::string::npos);
    ASSERT_NE(format, std::string::npos);

    std::string huge = wav;
    PutLe32(huge, data + 4, 0xfffffff0u);
    std::string sevenBits = wav;
    sevenBits[format + 8 + 14] = 7;
    std::string oddFrame = wav;
    oddFrame.resize(oddFrame.size() - 1);
    PutLe32(oddFrame, data + 4, static_cast<uint32_t>(oddFrame.size() - data - 8));
    std::string flipped = ogg;
    flipped[flipped.size() / 2] = static_cast<char>(~flipped[flipped.size() / 2]);
    const std::string cut = wav.substr(0, wav.size() / 2), cutOgg = ogg.substr(0, ogg.size() / 2),
                      trailing = ogg + "junk", neither(64, 'x');
    struct Case {
        const char* what;
        const std::string& bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"a WAV cut short", cut, "claims"},
        {"a WAV whose data says 4 GB", huge, "claims 4294967280 bytes"},
        {"a WAV of 7 bits a sample", sevenBits, "7 bits a sample"},
        {"a WAV ending inside a frame", oddFrame, "inside a frame"},
        {"an OGG cut in half", cutOgg, "cut"},
        {"an OGG with a flipped byte", flipped, "the checksum of the Ogg page"},
        {"an OGG with bytes after its end", trailing, "bytes follow the last Ogg page"},
        {"neither kind", neither, "neither a WAV nor an Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sound = DecodedSound::Decode(c.bytes);
        ASSERT_FALSE(sound);
        EXPECT_THAT(sound.Error(), HasSubstr(c.reason));
    }
}

}  // namespace
