/*
 * Checks that background music keeps one looping stream across a scene load, and that a second
 * player does not add another on top.
 */
#include "framework/audio/MusicPlayer.h"

#include "tests/framework/support/AudioFixture.h"

using namespace Engine;
using namespace Zarvik;

namespace {

struct MusicPlayerTest : AudioFixture {
    MusicPlayer* Player(const char* name) {
        auto* player = world->CreateObject(name)->AddComponent<MusicPlayer>();
        player->SetClip(Tone(0.5f, "music"));
        return player;
    }
};

TEST_F(MusicPlayerTest, LoopsOnTheMusicGroupThroughSceneChangesWithoutLayering) {
    Player("Music");
    Frames(1);
    // Asked for after a frame has run, not straight after the component is added.
    IAudioStream* music = MusicPlayer::Stream();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->Group(), &Music());

    world->RegisterSceneBuilder("Level", [](World&) { return Status{}; });
    world->LoadScene("Level");
    Frames(60);  // the clip is half a second: it has come round at least once
    EXPECT_EQ(MusicPlayer::Stream(), music);
    EXPECT_TRUE(SourceOf(music).IsPlaying());

    Player("Music again");
    Frames(1);
    // Counting by the shared ID finds a layered stream that comparing Stream() would miss.
    EXPECT_EQ(Groups().GetStreams(std::string(MusicPlayer::StreamID)).size(), 1u);
}

}  // namespace
