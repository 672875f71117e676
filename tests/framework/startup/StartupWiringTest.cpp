/*
 * Checks that the real start-up sequence produces working audio and haptic services, using the
 * audio fixture's folder and settings but not its hand-made services. Boot builds a fresh world
 * with a loopback device and an Initializer, then steps ten frames so that the first scene takes
 * over. Settings changed before Boot shape the services, and calling Boot twice imitates a restart
 * with the same preferences.
 */
#include "engine/platform/RecordingHaptics.h"
#include "framework/audio/RegisterAudioTypes.h"
#include "framework/audio/SFXPlayer.h"
#include "framework/haptics/HapticsOutput.h"
#include "framework/haptics/RegisterHapticsTypes.h"
#include "framework/haptics/TapticManager.h"
#include "framework/haptics/VibrationTapticClient.h"
#include "framework/startup/Initializer.h"
#include "framework/startup/RegisterFrameworkTypes.h"
#include "tests/framework/support/AudioFixture.h"

using namespace Engine;
using namespace Zarvik;

namespace {

// The services come from the start-up sequence itself, not from the fixture.
struct StartupWiringTest : AudioFixture {
    // Left empty so that the base fixture does not create its own services before Boot runs.
    void SetUp() override {}

    void Boot() {
        RegisterFrameworkTypes();
        RegisterAudioTypes();
        RegisterHapticsTypes();
        // The old world goes first; a plain assignment would build the new one while the old one
        // was still alive.
        world.reset();
        world = std::make_unique<World>((folder / "assets").string());
        ZarvikSettings::SetInstance(settings);
        // The device has to be in place before the Initializer below creates the audio services.
        AudioOutput::Of(*world).SetDevice(AudioDevice::CreateLoopback());
        auto vibration = std::make_unique<GameObject>(*world, "Vibration");
        // The template belongs to the world just made, so the setting is assigned again on each
        // Boot.
        settings->optionalManagers.haptics.tapticClient = vibration->AddComponent<VibrationTapticClient>();
        world->StoreTemplate(std::move(vibration));
        settings->sceneManagement.firstSceneToLoad = SceneName::Level;
        world->RegisterSceneBuilder("Level", [](World&) { return Status{}; });
        world->CreateObject("Init")->AddComponent<Initializer>();
        Frames(10);  // the first scene loads asynchronously
    }
};

TEST_F(StartupWiringTest, StartUpCreatesAudioAndHapticServicesThatOutliveTheStartScene) {
    settings->sfxSettings.sfxClips = {SFXClip::GetDefault()};
    settings->sfxSettings.sfxClips[0].name = "Win";
    // The file must exist before Boot, and its stem is the clip name looked up below.
    settings->sfxSettings.sfxClips[0].clips = {ToneFile("win", 1)};
    Boot();
    EXPECT_EQ(world->FindObject("Init"), nullptr);  // the first scene has replaced the start scene
    for (const char* name :
         {"AudioGroupManager", "AudioSettingsManager", "AudioStreamManager", "SFXPlayer", "TapticManager"}) {
        GameObject* o = world->FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->scene(), &world->PersistentScene()) << name;
    }
    SFXPlayer::Instance()->Play(SFXName::Win);
    EXPECT_EQ(Groups().GetStreamsByClip(std::string("win")).size(), 1u);

    auto recording = std::make_unique<RecordingHaptics>();
    // Ownership moves to the output on the next line, so this plain pointer is kept to read the
    // calls.
    RecordingHaptics* device = recording.get();
    HapticsOutput::Of(*world).SetDevice(std::move(recording));
    TapticManager::Instance()->Call(TapticType::ImpactLight);
    ASSERT_EQ(device->Calls().size(), 1u);
    EXPECT_EQ(device->Calls()[0].kind, HapticKind::LightImpact);
}

TEST_F(StartupWiringTest, StoredAudioSettingsAreAppliedInStartUpOrder) {
    Boot();
    Data().SetAudioMusicVolume(0.3f);
    Data().SetAudioDefaultMuted(true);
    Data().SetAudioMasterVolume(0.6f);
    // The second Boot replaces the world but leaves the preferences alone, so the new services
    // must pick up the three stored values.
    Boot();
    EXPECT_FLOAT_EQ(Music().Settings().Volume(), 0.3f);
    EXPECT_TRUE(Default().Settings().Mute());
    EXPECT_FLOAT_EQ(Master().Settings().Volume(), 0.6f);
}

TEST_F(StartupWiringTest, HapticsSwitchedOffInSettingsCreatesNoService) {
    // Boot still assigns a taptic client, so the flag alone must keep the service from being
    // created.
    settings->optionalManagers.haptics.tapticEnabled = false;
    Boot();
    EXPECT_EQ(world->FindObject("TapticManager"), nullptr);
    EXPECT_EQ(TapticManager::Instance(), nullptr);
}

}  // namespace
