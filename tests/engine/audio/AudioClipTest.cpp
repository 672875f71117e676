/*
 * Checks how sound files and raw samples become clips: what a loaded clip reports, which input is
 * refused with which message, and whether the shipped assets keep to their format and length.
 * Small WAV files are written with libsndfile into a temporary folder and read back through
 * AudioClip::Load, which needs a device first. The loop test goes round the clip and decodes the
 * music itself, because it compares single samples. The tests of shipped sounds find them below
 * VORN_SOURCE_DIR.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "tests/engine/platform/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

using namespace Engine;
using testing::HasSubstr;

namespace {

// Writes a 16-bit PCM file. A failed ASSERT in here returns from this helper only, so the calling
// test carries on and then fails at its own load.
void WriteWav(const std::filesystem::path& file, int channels, int rate, int frames) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(out) << sf_strerror(nullptr);
    // One short per channel and frame: 2000 stereo frames need 4000 shorts, while sf_writef_short
    // below counts in frames.
    std::vector<short> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The pattern climbs in steps of 37 and wraps below 2000 (index 54 gives 1998, index 55
        // gives 35), so the value always fits a short.
        samples[i] = static_cast<short>((i * 37) % 2000);
    }
    sf_writef_short(out, samples.data(), frames);
    sf_close(out);
}

TEST(AudioClipTest, LoadsWavIntoBothKindsOfDevice) {
    TempDir dir;
    WriteWav(dir / "stereo_hit.wav", 2, 8000, 2000);
    std::unique_ptr<AudioDevice> devices[] = {AudioDevice::CreateLoopback(), AudioDevice::CreateSilent()};
    for (const auto& device : devices) {
        ASSERT_TRUE(device);
        const AudioClip::LoadResult result = AudioClip::Load(*device, dir / "stereo_hit.wav");
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.clip->Name(), "stereo_hit");
        EXPECT_EQ(result.clip->Channels(), 2);
        EXPECT_EQ(result.clip->Frequency(), 8000);
        EXPECT_EQ(result.clip->Frames(), 2000);
        // 2000 frames at 8000 Hz last 0.25 s; the channel count plays no part, since a frame holds
        // one sample for each channel.
        EXPECT_FLOAT_EQ(result.clip->Length(), 0.25f);
    }
}

TEST(AudioClipTest, BrokenFilesGiveAnErrorNamingTheFile) {
    TempDir dir;
    // 512 equal bytes carry no audio header, so the .wav ending alone must not be enough to load a
    // file.
    std::ofstream(dir / "garbage.wav", std::ios::binary) << std::string(512, '\x7f');
    { std::ofstream empty(dir / "empty.ogg"); }
    // Both of these are written as regular WAV files; what gets them refused is the third channel
    // in one and the lack of frames in the other.
    WriteWav(dir / "surround.wav", 3, 22050, 100);
    WriteWav(dir / "silent.wav", 1, 22050, 0);

    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.wav", ""},
        {"garbage.wav", ""},
        {"empty.ogg", ""},
        {"surround.wav", "3 channels"},
        {"silent.wav", "no audio frames"},
    };
    auto device = AudioDevice::CreateLoopback();
    ASSERT_TRUE(device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const AudioClip::LoadResult result = AudioClip::Load(*device, dir / c.file);
        EXPECT_FALSE(result.ok());
        // The message has to hold the whole path, not just the file name.
        EXPECT_THAT(result.error, HasSubstr((dir / c.file).string()));
        EXPECT_THAT(result.error, HasSubstr(c.reason));
    }
}

TEST(AudioClipTest, RejectsSamplesThatCannotPlay) {
    auto device = AudioDevice::CreateLoopback();
    ASSERT_TRUE(device);
    struct Case {
        std::vector<int16_t> samples;
        int channels;
        int rate;
    };
    // Three samples in three channels make exactly one frame, so the first case can fail only for
    // its channel count. The second has a rate of zero and the third no samples at all.
    const Case cases[] = {
        {{1, 2, 3}, 3, 22050},
        {{1, 2, 3}, 1, 0},
        {{}, 1, 22050},
        {{1, 2, 3}, 2, 22050},  // half a stereo frame left over
    };
    for (const Case& c : cases) {
        const auto result = AudioClip::FromSamples(*device, "bad", c.samples, c.channels, c.rate);
        EXPECT_FALSE(result.ok());
        // There is no file to name here, so the error quotes the name passed to FromSamples.
        EXPECT_THAT(result.error, HasSubstr("'bad'"));
    }
}

TEST(AudioClipTest, ShippedSoundsLoad) {
    struct Case {
        const char* file;
        // Both limits are in seconds and inclusive.
        float minLength;
        float maxLength;
    };
    // The music and the jingles are OGG Vorbis, the short effects WAV.
    const Case cases[] = {
        {"block_impact_1.wav", 0.05f, 0.3f},
        {"block_impact_2.wav", 0.05f, 0.3f},
        {"collide_1.wav", 0.1f, 0.4f},
        {"collide_2.wav", 0.1f, 0.4f},
        {"bridge_step.wav", 0.1f, 0.4f},
        {"gate.wav", 0.3f, 1.2f},
        {"win.ogg", 1.5f, 3.0f},
        {"lose.ogg", 1.5f, 3.0f},
        {"music.ogg", 60.0f, 120.0f},
    };
    auto device = AudioDevice::CreateLoopback();
    ASSERT_TRUE(device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = std::filesystem::path(VORN_SOURCE_DIR) / "assets" / "audio" / c.file;
        const AudioClip::LoadResult result = AudioClip::Load(*device, file);
        // Ends the test at the first file that fails to load, because the lines below dereference
        // the clip.
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.clip->Name(), file.stem().string());
        EXPECT_EQ(result.clip->Channels(), 1);
        EXPECT_EQ(result.clip->Frequency(), 22050);
        EXPECT_GE(result.clip->Length(), c.minLength);
        EXPECT_LE(result.clip->Length(), c.maxLength);
    }
}

// The music loops: the step from its last sample to its first must be no bigger than the
// steps between neighbours on either side of the seam, or every loop clicks.
TEST(AudioClipTest, ShippedMusicLoopsWithoutAClick) {
    const auto file = std::filesystem::path(VORN_SOURCE_DIR) / "assets" / "audio" / "music.ogg";
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    ASSERT_TRUE(in) << sf_strerror(nullptr);
    // One short per frame is enough only for mono music; ShippedSoundsLoad checks that this file
    // has a single channel.
    std::vector<short> samples(static_cast<size_t>(info.frames));
    // Cuts the buffer to the frames really decoded. Zeros left over from a short read would
    // otherwise be taken for the last sample.
    samples.resize(static_cast<size_t>(sf_readf_short(in, samples.data(), info.frames)));
    sf_close(in);
    // The loop below reaches 128 samples in from either end, so a very short file would make its
    // indices run below zero.
    ASSERT_GT(samples.size(), 1000u);
    // Shorts are widened to int before the subtraction, so even 30000 - (-30000) = 60000 does not
    // overflow.
    const int seam = std::abs(samples.front() - samples.back());
    int beside = 0;
    // i runs from 0 to 126, which compares the 127 neighbouring pairs in the first 128 samples
    // and, through j, the 127 pairs in the last 128. The largest of these steps is the limit for
    // the seam.
    for (size_t i = 0; i + 1 < 128; ++i) {
        beside = std::max(beside, std::abs(samples[i + 1] - samples[i]));
        const size_t j = samples.size() - 1 - i;
        beside = std::max(beside, std::abs(samples[j] - samples[j - 1]));
    }
    EXPECT_LE(seam, beside) << "first " << samples.front() << ", last " << samples.back();
}

}  // namespace
