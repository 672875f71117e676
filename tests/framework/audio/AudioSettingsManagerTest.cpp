#include "engine/platform/PrefsStore.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "tests/framework/support/AudioFixture.h"

using namespace Engine;
using namespace Zarvik;

namespace {

using AudioSettingsManagerTest = AudioFixture;

TEST_F(AudioSettingsManagerTest, FirstRunUsesStoredDefaultsAndWritesNothing) {
    for (IAudioSettingsContainer* c :
         {static_cast<IAudioSettingsContainer*>(&Master()), static_cast<IAudioSettingsContainer*>(&Music()),
          static_cast<IAudioSettingsContainer*>(&Default())}) {
        EXPECT_FLOAT_EQ(c->Settings().Volume(), 1);
        EXPECT_FALSE(c->Settings().Mute());
    }
    for (const char* key : {"AudioMasterVolume", "AudioMusicVolume", "AudioDefaultVolume", "AudioMasterMuted",
                            "AudioMusicMuted", "AudioDefaultMuted"})
        EXPECT_FALSE(Framework::Prefs().HasKey(key)) << key;
}

struct Binding {
    const char* name;
    AudioSettingsLayer& (*layer)();
    float (DataContainer::*volume)() const;
    bool (DataContainer::*muted)() const;
};

const Binding Bindings[] = {
    {"master", []() -> AudioSettingsLayer& { return AudioFixture::Master().Settings(); },
     &DataContainer::AudioMasterVolume, &DataContainer::AudioMasterMuted},
    {"music", []() -> AudioSettingsLayer& { return AudioFixture::Music().Settings(); },
     &DataContainer::AudioMusicVolume, &DataContainer::AudioMusicMuted},
    {"default", []() -> AudioSettingsLayer& { return AudioFixture::Default().Settings(); },
     &DataContainer::AudioDefaultVolume, &DataContainer::AudioDefaultMuted},
};

TEST_F(AudioSettingsManagerTest, ChangesAreStoredAtOnceAndAppliedAfterRestart) {
    float volume = 0.2f;
    for (const Binding& b : Bindings) {
        b.layer().SetMute(true);
        b.layer().SetVolume(volume);
        EXPECT_TRUE((Data().*b.muted)()) << b.name;
        EXPECT_FLOAT_EQ((Data().*b.volume)(), volume) << b.name;
        volume += 0.2f;
    }
    Start();
    volume = 0.2f;
    for (const Binding& b : Bindings) {
        EXPECT_TRUE(b.layer().Mute()) << b.name;
        EXPECT_FLOAT_EQ(b.layer().Volume(), volume) << b.name;
        volume += 0.2f;
    }
}

TEST_F(AudioSettingsManagerTest, StoredSettingsReachNewSounds) {
    Data().SetAudioMasterVolume(0.5f);
    Data().SetAudioDefaultVolume(0.5f);
    Data().SetAudioMusicMuted(true);
    Start();
    IAudioStream* effect = AudioStream::Play(Tone(1));
    IAudioStream* music = AudioStream::Play(Tone(1), {.group = &Music()});
    EXPECT_NEAR(Gain(effect), 0.25f, 1e-6);
    EXPECT_EQ(Gain(music), 0);
}

TEST_F(AudioSettingsManagerTest, PitchPauseAndOtherLayersAreNotStored) {
    Master().Settings().SetPitch(2);
    Master().Settings().SetPause(true);
    SetVolume(Groups().GetGroup(std::string("Voice")), 0.1f);
    AudioStream::Play(Tone(1), {.volume = 0.3f, .mute = true});
    EXPECT_FLOAT_EQ(Data().AudioMasterVolume(), 1);
    EXPECT_FALSE(Data().AudioMasterMuted());
    EXPECT_FLOAT_EQ(Data().AudioDefaultVolume(), 1);
    EXPECT_FALSE(Framework::Prefs().HasKey("AudioDefaultVolume"));
}

}  // namespace

namespace {

TEST_F(AudioSettingsManagerTest, MasterVolumeTweenIsStoredAsItRuns) {
    IAudioStream* s = AudioStream::Play(Tone(2), {.loop = true});
    TweenVolume(&Master(), 0.25f, 0.2f);
    Frames(3);
    const float midway = Data().AudioMasterVolume();
    EXPECT_LT(midway, 1);
    EXPECT_GT(midway, 0.25f);
    EXPECT_NEAR(Gain(s), midway, 1e-6);
    Frames(20);
    EXPECT_FLOAT_EQ(Data().AudioMasterVolume(), 0.25f);
    EXPECT_NEAR(Gain(s), 0.25f, 1e-6);
}

}  // namespace
