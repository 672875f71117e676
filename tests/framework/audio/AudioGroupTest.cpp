#include "engine/core/Log.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/audio/AudioStreamExtensions.h"
#include "tests/framework/support/AudioFixture.h"

using namespace Engine;
using namespace Zarvik;

namespace {

using AudioGroupTest = AudioFixture;

TEST_F(AudioGroupTest, GroupsAreMadeOnFirstRequestAndKept) {
    EXPECT_EQ(Music().ID(), "Music");
    EXPECT_EQ(Default().ID(), "Default");
    IAudioGroup* voice = Groups().GetGroup(std::string("Voice"));
    ASSERT_NE(voice, nullptr);
    EXPECT_NE(voice, &Music());
    EXPECT_EQ(Groups().GetGroup(std::string("Voice")), voice);
    EXPECT_EQ(Groups().GetGroup(std::string("Music")), &Music());
    EXPECT_EQ(Groups().GetGroup(std::nullopt), nullptr);
}

TEST_F(AudioGroupTest, LookupsGoGroupByGroupInCreationOrder) {
    auto clip = Tone(1, "theme");
    IAudioStream* inDefault = AudioStream::Play(clip, {.id = "x", .loop = true});
    IAudioStream* inMusic = AudioStream::Play(clip, {.group = &Music(), .id = "x", .loop = true});

    EXPECT_EQ(Groups().GetStream(std::string("x")), inMusic);
    EXPECT_EQ(Groups().GetStreams(std::string("x")), (StreamList{inMusic, inDefault}));
    EXPECT_EQ(Groups().GetStreamByClip(clip.get()), inMusic);
    EXPECT_EQ(Groups().GetStreamsByClip(std::string("theme")), (StreamList{inMusic, inDefault}));
    EXPECT_EQ(Default().GetStream(std::string("x")), inDefault);
    EXPECT_EQ(Default().GetStreams(std::string("y")), StreamList{});
    EXPECT_EQ(Groups().GetStream(std::string("y")), nullptr);
}

TEST_F(AudioGroupTest, AbsentArgumentsFindNothing) {
    AudioStream::Play(Tone(1), {.loop = true});
    EXPECT_EQ(Default().GetStream(std::nullopt), nullptr);
    EXPECT_EQ(Default().GetStreams(std::nullopt), std::nullopt);
    EXPECT_EQ(Default().GetStreamsByClip(static_cast<const AudioClip*>(nullptr)), std::nullopt);
    EXPECT_EQ(Default().GetStreamsByClip(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(Groups().GetStreams(std::nullopt), StreamList{});
    EXPECT_EQ(Groups().GetStreamByClip(static_cast<const AudioClip*>(nullptr)), nullptr);
    EXPECT_EQ(Groups().GetStreamsByClip(std::optional<std::string>()), StreamList{});
}

TEST_F(AudioGroupTest, StreamWithoutClipIsNotFoundByClipName) {
    IAudioStream* s = AudioStream::Play(Tone(1, "horn"), {.loop = true});
    EXPECT_EQ(Groups().GetStreamByClip(std::string("horn")), s);
    dynamic_cast<AudioStream*>(s)->SetClip(nullptr);
    EXPECT_EQ(Groups().GetStreamByClip(std::string("horn")), nullptr);
    EXPECT_EQ(Default().GetStreamsByClip(std::string("horn")), StreamList{});
}

TEST_F(AudioGroupTest, ReturnedStreamLeavesItsGroup) {
    IAudioStream* s = AudioStream::Play(Tone(1), {.group = &Music()});
    EXPECT_EQ(dynamic_cast<AudioGroup&>(Music()).Streams(), StreamList{s});
    Stop(s);
    EXPECT_TRUE(dynamic_cast<AudioGroup&>(Music()).Streams().empty());
    EXPECT_EQ(Music().Settings().OnMute().Count(), 1u);  // only the stored-settings listener is left
}

TEST_F(AudioGroupTest, GamePausePausesEffectsNotMusic) {
    IAudioStream* music = AudioStream::Play(Tone(2), {.group = &Music(), .loop = true});
    int effectDone = 0;
    IAudioStream* effect = AudioStream::Play(Tone(0.5f), {.onComplete = [&] { ++effectDone; }});
    Frames(6);
    const float heldAt = SourceOf(effect).Native().Time();
    const float musicAt = SourceOf(music).Native().Time();
    EXPECT_GT(heldAt, 0);

    Time().SetIsPaused(true);
    EXPECT_TRUE(Default().Settings().Pause());
    EXPECT_FALSE(Music().Settings().Pause());
    Frames(60);
    EXPECT_TRUE(SourceOf(effect).IsPaused());
    EXPECT_FLOAT_EQ(SourceOf(effect).Native().Time(), heldAt);
    EXPECT_TRUE(SourceOf(music).IsPlaying());
    EXPECT_GT(SourceOf(music).Native().Time(), musicAt + 0.5f);
    EXPECT_EQ(effectDone, 0);

    // A sound started during the pause starts paused and is heard on resume.
    int lateDone = 0;
    IAudioStream* late = AudioStream::Play(Tone(0.05f), {.onComplete = [&] { ++lateDone; }});
    Frames(10);
    EXPECT_TRUE(SourceOf(late).IsPaused());
    EXPECT_EQ(lateDone, 0);

    Time().SetIsPaused(false);
    EXPECT_TRUE(SourceOf(effect).IsPlaying());
    EXPECT_NEAR(SourceOf(effect).Native().Time(), heldAt, 0.02f);
    Frames(40);
    EXPECT_EQ(effectDone, 1);
    EXPECT_EQ(lateDone, 1);
}

}  // namespace
