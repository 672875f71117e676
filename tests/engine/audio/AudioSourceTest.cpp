/*
 * Takes a source through playing, pausing, seeking, looping and losing its clip or device, with
 * the device clock moved by hand instead of real waiting. The first fixture repeats each test on a
 * loopback and a silent device. The second uses loopback only and looks underneath, at the
 * properties of the OpenAL source and at the rendered mix. Both build the device first, because
 * the clip and the source are made from it. Most expectations follow from the 0.5 s length of the
 * test tone.
 */
#include "engine/audio/AudioSource.h"

#include "tests/engine/audio/AudioTestClips.h"

#include <AL/al.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

enum class DeviceKind { Loopback, Silent };

// Every behaviour must match on the mixing loopback device and the silent one, so
// headless runs play out like real ones.
class AudioSourceTest : public testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override {
        device = GetParam() == DeviceKind::Loopback ? AudioDevice::CreateLoopback(22050) : AudioDevice::CreateSilent();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use all
        // three pointers unchecked.
        ASSERT_TRUE(device);
        clip = MakeTone(*device, 0.5f);
        ASSERT_TRUE(clip);
        source = std::make_unique<AudioSource>(*device);
        source->SetClip(clip.get());
    }

    // Steps like the game loop: 1/60 s frames.
    void RunFor(double seconds) {
        // The small margin absorbs rounding in the summed t, which could otherwise add a step: 0.3
        // s is exactly 18 steps.
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            device->Advance(1.0 / 60.0);
        }
    }

    // Members are destroyed in reverse order: source, then clip, then device.
    // SourcesOutlivingTheirDeviceAreInert covers the opposite case.
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<AudioClip> clip;
    std::unique_ptr<AudioSource> source;
};

TEST_P(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 0.05f);
    // Brings the total to 0.6 s, past the end of the 0.5 s tone. A source that has run out reads
    // as stopped at position 0, not at its end.
    RunFor(0.3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_P(AudioSourceTest, HigherPitchFinishesSooner) {
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 the 0.5 s tone is over after 0.25 s; at normal pitch it would still be playing
    // here.
    RunFor(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, LoopingKeepsPlaying) {
    source->SetLoop(true);
    source->Play();
    // 1.7 s is three full passes and 0.2 s of a fourth, so the position must have wrapped to stay
    // below the clip's length.
    RunFor(1.7);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), clip->Length());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    source->Play();
    RunFor(0.2);
    source->Pause();
    const float held = source->Time();
    // Twice the clip's length, so a playhead that kept moving during the pause would have run out.
    RunFor(1.0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->Time(), held);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // 0.2 s before the pause and 0.2 s now make 0.4 s, still inside the tone; the next 0.2 s goes
    // past its end.
    RunFor(0.2);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, PlayRestartsEvenFromPause) {
    source->Play();
    RunFor(0.4);
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), 0.05f);
    // Had Play resumed at 0.4 s instead of starting over, the tone would have ended within this
    // stretch.
    RunFor(0.3);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_P(AudioSourceTest, SetTimeMovesThePlayhead) {
    source->SetTime(0.4f);  // while stopped: where the next Play starts
    source->Play();
    EXPECT_NEAR(source->Time(), 0.4f, 0.01f);
    // From 0.4 s only 0.1 s of the tone is left, so 0.2 s is enough to finish it.
    RunFor(0.2);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->SetTime(0.45f);  // while playing: jumps
    // The jump leaves 0.05 s to play. Without it the source would be only 0.1 s into the tone and
    // still playing.
    RunFor(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, WithoutAClipNothingPlays) {
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, ChangingOrDeletingTheClipStopsTheSource) {
    source->Play();
    // Setting the clip that is already set counts as a change and stops playback too.
    source->SetClip(clip.get());
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    // Deleting the clip must also clear the source's pointer to it, or Clip() would return a
    // dangling one.
    clip.reset();
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, SourcesOutlivingTheirDeviceAreInert) {
    source->Play();
    // The device goes first, against the usual order. The calls after it, and the destructors of
    // clip and source, must then work without one.
    device.reset();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->SetVolume(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    clip.reset();
    source.reset();
}

TEST_P(AudioSourceTest, PausingAStoppedSourceDoesNothing) {
    source->Pause();
    EXPECT_FALSE(source->IsPaused());
    source->Play();
    RunFor(0.6);
    // The 0.5 s tone ran out on its own by now, and a finished source cannot be paused any more
    // than one that never played.
    source->Pause();
    EXPECT_FALSE(source->IsPaused());
}

// The last argument names the two variants in the test output, in place of the default index.
INSTANTIATE_TEST_SUITE_P(Devices, AudioSourceTest, testing::Values(DeviceKind::Loopback, DeviceKind::Silent),
                         [](const auto& info) { return info.param == DeviceKind::Loopback ? "Loopback" : "Silent"; });

// Uses loopback alone, because these tests query a real OpenAL source and listen to real mixed
// samples.
class AudioSourceOnOpenAlTest : public testing::Test {
protected:
    void SetUp() override {
        device = AudioDevice::CreateLoopback(22050);
        ASSERT_TRUE(device);
        clip = MakeTone(*device, 0.5f);
        source = std::make_unique<AudioSource>(*device);
        source->SetClip(clip.get());
        ASSERT_NE(source->NativeHandle(), 0u);
    }

    float AlFloat(ALenum parameter) const {
        // A failed query leaves the variable untouched, so the -1 shows up as a wrong value
        // instead of passing for a gain or pitch.
        ALfloat value = -1.0f;
        alGetSourcef(source->NativeHandle(), parameter, &value);
        return value;
    }

    // Mean absolute sample of the next few milliseconds of mix.
    float Loudness() {
        // Rendering moves playback on by 1024 frames, about 46 ms at 22050 Hz, so each call hears
        // the stretch after the previous one.
        const std::vector<float> mix = device->Render(1024);
        double sum = 0.0;
        for (float sample : mix) {
            sum += std::abs(sample);
        }
        return static_cast<float>(sum / static_cast<double>(mix.size()));
    }

    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<AudioClip> clip;
    std::unique_ptr<AudioSource> source;
};

TEST_F(AudioSourceOnOpenAlTest, VolumeMuteAndPitchReachTheAlSource) {
    source->SetVolume(0.4f);
    source->SetPitch(1.5f);
    EXPECT_FLOAT_EQ(AlFloat(AL_GAIN), 0.4f);
    EXPECT_FLOAT_EQ(AlFloat(AL_PITCH), 1.5f);

    source->SetMute(true);
    EXPECT_FLOAT_EQ(AlFloat(AL_GAIN), 0.0f);
    // Muting sets only the OpenAL gain to zero; the source keeps its own volume, which unmuting
    // then restores.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(AlFloat(AL_GAIN), 0.4f);

    // Volumes above 1 are capped on their way to OpenAL.
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AlFloat(AL_GAIN), 1.0f);
    source->SetPitch(0.0f);  // OpenAL refuses 0; the source keeps a tiny positive pitch
    EXPECT_GT(AlFloat(AL_PITCH), 0.0f);
    // The getter reports the pitch that was asked for, not the substitute given to OpenAL.
    EXPECT_EQ(source->Pitch(), 0.0f);
}

TEST_F(AudioSourceOnOpenAlTest, IsUnspatialised) {
    ALint relative = AL_FALSE;
    alGetSourcei(source->NativeHandle(), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_TRUE);
    // With a rolloff of zero, distance from the listener does not lower the volume.
    EXPECT_FLOAT_EQ(AlFloat(AL_ROLLOFF_FACTOR), 0.0f);
}

TEST_F(AudioSourceOnOpenAlTest, PlayingIsAudibleAndMutingSilences) {
    EXPECT_EQ(Loudness(), 0.0f);
    source->Play();
    EXPECT_GT(Loudness(), 0.01f);
    source->SetMute(true);
    Loudness();  // let the gain change ramp out
    // Only three stretches, about 139 ms, have been rendered since Play, so the quiet comes from
    // the mute and not from the end of the 0.5 s tone.
    EXPECT_LT(Loudness(), 1e-4f);
}

}  // namespace
