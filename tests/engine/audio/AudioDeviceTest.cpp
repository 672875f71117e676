/*
 * Checks the device's clock and mix in loopback and silent mode, and what OpenDefault gives with
 * and without an output. In the clock tests time passes only through Advance and Render, so
 * nothing waits for real time. Sources made from a test tone show whether playback follows that
 * clock.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/AudioTestClips.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

using namespace Engine;

namespace {

TEST(AudioDeviceTest, ModesAndClock) {
    auto silent = AudioDevice::CreateSilent();
    EXPECT_EQ(silent->GetMode(), AudioDevice::Mode::Silent);
    EXPECT_TRUE(silent->IsSilent());

    auto loopback = AudioDevice::CreateLoopback(48000);
    ASSERT_TRUE(loopback);
    EXPECT_EQ(loopback->GetMode(), AudioDevice::Mode::Loopback);
    EXPECT_EQ(loopback->SampleRate(), 48000);

    for (AudioDevice* device : {silent.get(), loopback.get()}) {
        device->Advance(0.25);
        device->Advance(-1.0);  // ignored
        // Render counts in frames and returns two floats for each: at 48000 Hz, 12000 frames give
        // 24000 values. It also moves the clock by a quarter second, which together with the first
        // Advance makes the 0.5 s expected below.
        const std::vector<float> mix = device->Render(device->SampleRate() / 4);
        EXPECT_EQ(mix.size(), static_cast<size_t>(device->SampleRate() / 2));  // stereo
        EXPECT_DOUBLE_EQ(device->Time(), 0.5);
    }
}

TEST(AudioDeviceTest, AdvanceRendersWholeFramesWithoutDrift) {
    auto device = AudioDevice::CreateLoopback(22050);
    ASSERT_TRUE(device);
    auto clip = MakeTone(*device, 1.0f);
    AudioSource source(*device);
    source.SetClip(clip.get());
    source.Play();
    // 1/60 s is 367.5 frames: a device that dropped the half frame would lag 30 ms per second.
    for (int frame = 0; frame < 57; ++frame) {
        device->Advance(1.0 / 60.0);
    }
    // 57 steps of 1/60 s make 0.95 s. That is short of the 1 s tone, so the source is still
    // playing and has a position to compare.
    EXPECT_NEAR(source.Time(), 0.95f, 0.005f);
}

TEST(AudioDeviceTest, OpenDefaultGivesAWorkingDeviceOrASilentOne) {
    auto device = AudioDevice::OpenDefault();
    ASSERT_TRUE(device);
    auto clip = MakeTone(*device, 0.2f);
    ASSERT_TRUE(clip);
    AudioSource source(*device);
    source.SetClip(clip.get());
    source.Play();
    // Holds for either outcome: a silent device must report playback just as one with an output
    // does.
    EXPECT_TRUE(source.IsPlaying());
}

// OpenAL reads its driver list once per process, so the no-output case runs in a
// fresh child process.
TEST(AudioDeviceDeathTest, NoOutputRunsMutedAndSaysSoOnce) {
    // This style runs the test binary anew for the child instead of only forking, so OpenAL has
    // not yet read its drivers when the variable is set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
            spdlog::default_logger()->sinks().push_back(sink);
            auto first = AudioDevice::OpenDefault();
            auto second = AudioDevice::OpenDefault();
            int muted = 0;
            for (const std::string& line : sink->last_formatted()) {
                // Adds 1 for each captured line that holds the message. Two opened devices must
                // leave a total of 1, and the verdict reaches the parent process as exit code 0.
                muted += line.find("running muted") != std::string::npos;
            }
            std::exit(first->IsSilent() && second->IsSilent() && muted == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
