/*
 * Plays sounds through the stream service and checks what reaches the source (gain, pitch, mute,
 * pause) and when a stream goes back to its pool. A test starts a sound with AudioStream::Play,
 * changes the master or group layer or lets frames pass, then reads the source or the pool's
 * active and inactive lists. Because a playing stream has to follow its layers, several tests
 * change them after Play. The pool is shared state within a test, so expected counts include the
 * streams the test has left running.
 */
#include "engine/core/Log.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/audio/AudioStreamExtensions.h"
#include "framework/pools/Pool.h"
#include "tests/framework/support/AudioFixture.h"

using namespace Engine;
using namespace Zarvik;

namespace {

using Flag = OverrideAudioSettingsFlag;

struct AudioStreamFixture : AudioFixture {
    // The cast needs the registered service to be an AudioStreamManager, since the pool is reached
    // through that type and not through the interface that Instance() gives.
    Pool& StreamPool() { return *dynamic_cast<AudioStreamManager*>(AudioStreamManager::Instance())->StreamPool(); }
};

// Other tests count back to these ten streams, so a new starting size has to be changed there too.
TEST_F(AudioStreamFixture, ServiceStartsWithTenWaitingStreamsOnAPersistentPool) {
    Pool& pool = StreamPool();
    EXPECT_EQ(pool.gameObject().name(), "Pool_AudioStreams");
    EXPECT_EQ(pool.InactiveItems().size(), 10u);
    EXPECT_EQ(pool.gameObject().scene(), &world->PersistentScene());
    GameObject* prefab = pool.Prefab();
    EXPECT_EQ(prefab->name(), "AudioStream_Prefab");
    EXPECT_EQ(prefab->scene(), &world->PersistentScene());
    auto* source = prefab->GetComponent<SoundSource>();
    EXPECT_EQ(source->spatialBlend, 0);
    // Each clone drives a source of its own.
    auto* clone = pool.AllItems()[0]->GetComponent<AudioStream>();
    EXPECT_EQ(clone->Source(), pool.AllItems()[0]->GetComponent<SoundSource>());
    // The reference copied from the prefab has to point at the clone's own component; comparing
    // with the prefab's source catches a plain pointer copy.
    EXPECT_NE(clone->Source(), source);
}

struct GainCase {
    // Properties for which the group's value is left out.
    Flag flags;
    float expected;
};

TEST_F(AudioStreamFixture, VolumeIsProductOfOwnMasterAndGroupUnlessOverridden) {
    SetVolume(&Master(), 0.5f);
    SetVolume(&Default(), 0.5f);
    for (GainCase c :
         {GainCase{Flag::None, 0.2f}, GainCase{Flag::Volume, 0.4f}, GainCase{Flag::Mute | Flag::Pitch, 0.2f}}) {
        // Without an override the gain is 0.8 * 0.5 * 0.5 = 0.2. Overriding volume drops the
        // group's factor but keeps the master's: 0.8 * 0.5 = 0.4. Mute and Pitch together say
        // nothing about volume, so the group counts again.
        IAudioStream* s = AudioStream::Play(Tone(1), {.volume = 0.8f, .overrideGroupFlags = c.flags});
        EXPECT_NEAR(Gain(s), c.expected, 1e-6) << static_cast<int>(c.flags);
        Stop(s);
    }
}

TEST_F(AudioStreamFixture, LayerChangesReachThePlayingSource) {
    IAudioStream* s = AudioStream::Play(Tone(1), {.volume = 0.5f});
    EXPECT_NEAR(Gain(s), 0.5f, 1e-6);
    // Half the master gives 0.5 * 0.5 = 0.25, and half the group then gives 0.125. Muting must not
    // lose these factors: after unmuting, the same 0.125 comes back.
    SetVolume(&Master(), 0.5f);
    EXPECT_NEAR(Gain(s), 0.25f, 1e-6);
    SetVolume(&Default(), 0.5f);
    EXPECT_NEAR(Gain(s), 0.125f, 1e-6);
    SetMute(&Master(), true);
    EXPECT_EQ(Gain(s), 0);
    SetMute(&Master(), false);
    EXPECT_NEAR(Gain(s), 0.125f, 1e-6);
    // Another group's layer has no say.
    SetVolume(&Music(), 0);
    EXPECT_NEAR(Gain(s), 0.125f, 1e-6);
}

TEST_F(AudioStreamFixture, MuteOverrideIgnoresGroupButNotMaster) {
    IAudioStream* music =
        AudioStream::Play(Tone(1), {.group = &Music(), .loop = true, .overrideGroupFlags = Flag::Mute});
    SetMute(&Music(), true);
    // Both the source's mute switch and the gain are checked, because silence could come from
    // either.
    EXPECT_FALSE(SourceOf(music).Mute());
    EXPECT_GT(Gain(music), 0);
    SetMute(&Master(), true);
    EXPECT_TRUE(SourceOf(music).Mute());
    EXPECT_EQ(Gain(music), 0);
}

TEST_F(AudioStreamFixture, PitchCombinesThroughPitchEvents) {
    // Set before Play, so the start has to pick it up: 1.5 * 2 = 3. Halving the master later gives
    // 1.5.
    Music().Settings().SetPitch(2);
    IAudioStream* s = AudioStream::Play(Tone(1), {.group = &Music(), .pitch = 1.5f});
    EXPECT_NEAR(AlPitch(s), 3.0f, 1e-6);
    Master().Settings().SetPitch(0.5f);
    EXPECT_NEAR(AlPitch(s), 1.5f, 1e-6);
    SetOverrideGroupFlags(s, Flag::Pitch);
    // A full recompute leaves pitch alone; the next pitch event drops the group.
    EXPECT_NEAR(AlPitch(s), 1.5f, 1e-6);
    // Without the group this is 1.5 * 1 = 1.5, the same number as before by another route. Had the
    // group's 2 still counted, it would be 3.
    Master().Settings().SetPitch(1);
    EXPECT_NEAR(AlPitch(s), 1.5f, 1e-6);
    // An event from the overridden group must not bring its factor back, which would give 1.5 * 4
    // = 6.
    Music().Settings().SetPitch(4);
    EXPECT_NEAR(AlPitch(s), 1.5f, 1e-6);
}

TEST_F(AudioStreamFixture, FinishedSoundReturnsToPoolThenRunsCallerCallbacks) {
    std::vector<std::string> log;
    // The callback looks at the pool at the moment it runs; that is how the order of return and
    // callback is observed.
    IAudioStream* s = AudioStream::Play(
        Tone(0.05f), {.onComplete = [&] {
            log.push_back(StreamPool().ActiveItems().empty() ? "caller after return" : "caller before return");
        }});
    // Still readable after the sound has ended, because a returned stream is deactivated and not
    // destroyed.
    auto* stream = dynamic_cast<AudioStream*>(s);
    EXPECT_EQ(stream->Group(), &Default());
    EXPECT_EQ(Default().GetStreamByClip(std::string("tone")), s);
    EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);

    // Two frames end before the 0.05 second clip does; six more take it past its end.
    Frames(2);
    EXPECT_TRUE(log.empty());
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"caller after return"}));
    EXPECT_FALSE(stream->gameObject().activeSelf());
    EXPECT_EQ(stream->Group(), nullptr);
    EXPECT_EQ(stream->Clip(), nullptr);
    EXPECT_EQ(StreamPool().InactiveItems().size(), 10u);
}

TEST_F(AudioStreamFixture, SoundStartedFromACompletionCallbackStillReturnsToPool) {
    auto clip = Tone(0.05f);
    AudioStream* second = nullptr;
    // The nested Play reuses a stream whose completion is still being handled, so cleanup for the
    // first sound must not wipe the state of the second. The second sound has no callback, which
    // ends the chain.
    IAudioStream* first =
        AudioStream::Play(clip, {.onComplete = [&] { second = dynamic_cast<AudioStream*>(AudioStream::Play(clip)); }});
    Frames(8);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, first);  // the pool hands back the stream that just returned
    Frames(8);
    EXPECT_TRUE(StreamPool().ActiveItems().empty());
    EXPECT_EQ(StreamPool().AllItems().size(), 10u);
}

TEST_F(AudioStreamFixture, LoopingSoundOnlyEndsWhenStopped) {
    int completions = 0;
    IAudioStream* s = AudioStream::Play(Tone(0.02f), {.loop = true, .onComplete = [&] { ++completions; }});
    Frames(30);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(SourceOf(s).IsPlaying());
    // Stop completes the sound at once, with no frame in between. The frames after it check that
    // the ending is not reported twice.
    Stop(s);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(StreamPool().ActiveItems().empty());
    Frames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(AudioStreamFixture, ReplayingPooledStreamKeepsOneMasterListenerPerStream) {
    std::size_t before = Master().Settings().OnVolumeChanged().Count();
    for (int i = 0; i < 5; ++i) {
        IAudioStream* s = AudioStream::Play(Tone(1));
        // A level listener count alone would not show that a reused stream still hears the master,
        // so the gain is checked on each round as well.
        SetVolume(&Master(), 0.5f);
        EXPECT_NEAR(Gain(s), 0.5f, 1e-6);
        SetVolume(&Master(), 1);
        Stop(s);
    }
    EXPECT_EQ(Master().Settings().OnVolumeChanged().Count(), before);
    EXPECT_EQ(StreamPool().AllItems().size(), 10u);
}

TEST_F(AudioStreamFixture, PoolGrowsWhenEveryStreamIsBusy) {
    // Loops do not end by themselves, so ten streams stay busy and the eleventh sound needs a new
    // one.
    for (int i = 0; i < 11; ++i) AudioStream::Play(Tone(1), {.loop = true});
    EXPECT_EQ(StreamPool().AllItems().size(), 11u);
    EXPECT_EQ(Groups().GetStreamsByClip(std::string("tone")).size(), 11u);
}

TEST_F(AudioStreamFixture, SoundStartedInPausedGroupWaitsForResume) {
    SetPause(&Default(), true);
    int completions = 0;
    IAudioStream* s = AudioStream::Play(Tone(0.05f), {.onComplete = [&] { ++completions; }});
    EXPECT_TRUE(SourceOf(s).IsPaused());
    // Well past the clip's 0.05 seconds: a paused source must not be taken for a finished one.
    Frames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(SourceOf(s).IsPaused());

    SetPause(&Default(), false);
    EXPECT_TRUE(SourceOf(s).IsPlaying());
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(AudioStreamFixture, BuilderDroppedWithoutPlayHandsStreamBack) {
    {
        // The builder takes its stream from the pool right away, so leaving the scope without Play
        // has to release it.
        AudioStream::Builder builder = AudioStream::GetBuilder();
        builder.SetClip(Tone(1)).SetVolume(0.3f);
        EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
    }
    EXPECT_TRUE(StreamPool().ActiveItems().empty());
}

TEST_F(AudioStreamFixture, StreamOnOwnSourceIsNotPooled) {
    GameObject* holder = world->CreateObject("Jukebox");
    auto* source = holder->AddComponent<SoundSource>();
    { AudioStream::Builder unused = AudioStream::GetBuilder(*source); }
    EXPECT_TRUE(holder->activeSelf());

    int completions = 0;
    IAudioStream* s =
        AudioStream::Play(Tone(0.05f), {.source = source, .volume = 0.5f, .onComplete = [&] { ++completions; }});
    EXPECT_EQ(&SourceOf(s), source);
    EXPECT_NEAR(Gain(s), 0.5f, 1e-6);
    EXPECT_TRUE(StreamPool().ActiveItems().empty());
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(AudioStreamFixture, StreamExtensionsWarnOnAbsentStream) {
    LogCapture log;
    // A missing stream is reported once per call and passed on as null, so chained calls can go
    // on.
    EXPECT_EQ(SetID(nullptr, "a"), nullptr);
    EXPECT_EQ(SetOnComplete(nullptr, [] {}), nullptr);
    EXPECT_EQ(SetOverrideGroupFlags(nullptr, Flag::Volume), nullptr);
    Stop(nullptr);
    ASSERT_EQ(log.Records().size(), 4u);
    for (auto& r : log.Records()) EXPECT_EQ(r.message, "Stream not found.");
}

TEST_F(AudioStreamFixture, SecondServicesRemoveThemselves) {
    IAudioStreamManager* streams = AudioStreamManager::Instance();
    IAudioSettingsManager* master = AudioSettingsManager::Instance();
    IAudioGroupManager* groups = AudioGroupManager::Instance();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> a(world->CreateObject("AudioGroupManager"));
    Ref<GameObject> b(world->CreateObject("AudioSettingsManager"));
    Ref<GameObject> c(world->CreateObject("AudioStreamManager"));
    a->AddComponent<AudioGroupManager>();
    b->AddComponent<AudioSettingsManager>();
    c->AddComponent<AudioStreamManager>();
    EXPECT_FALSE(a->activeSelf());
    Frames(1);
    EXPECT_FALSE(a || b || c);
    EXPECT_EQ(AudioStreamManager::Instance(), streams);
    EXPECT_EQ(AudioSettingsManager::Instance(), master);
    EXPECT_EQ(AudioGroupManager::Instance(), groups);
}

}  // namespace
