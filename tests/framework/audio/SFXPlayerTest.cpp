/*
 * Covers sound effects that are played by enum value: the settings entry of that name supplies
 * clip, volume and pitch, and the sound runs on a pooled stream. Tests fill the settings, start
 * the fixture, create the player and then read the newest active stream or the captured log. Two
 * tests load the shipped settings instead, to hold the list in step with the enum and to keep
 * certain effects off the shared random generator. The last test covers a button that restarts its
 * own sound.
 */
#include "framework/audio/SFXPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/audio/AudioButton.h"
#include "framework/audio/SFXSettings.h"
#include "framework/pools/Pool.h"
#include "framework/util/EnumExtensions.h"
#include "tests/engine/ui/ClickThroughUi.h"
#include "tests/framework/support/AudioFixture.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Zarvik;

namespace {

// The effect list of the shipped root settings, clips copied under `assets`.
SFXSettings ShippedEffects(const std::filesystem::path& assets) {
    const std::filesystem::path source = std::filesystem::path(VORN_SOURCE_DIR) / "assets";
    nlohmann::json root = nlohmann::json::parse(std::ifstream(source / "resources" / "ZarvikSettings.json"));
    SFXSettings effects;
    Archive archive(root["sfxSettings"], true, nullptr, "sfxSettings");
    // Serialize reads here: it fills the empty settings from the parsed JSON.
    effects.Serialize(archive);
    // ASSERT macros need a void function, so a failure is recorded and the function still returns
    // what it has.
    EXPECT_FALSE(archive.Failed()) << archive.Error();
    // Clips keep their relative path under the target folder. Overwriting lets entries share a
    // clip without a copy error. copy_file creates no folders, so any subfolder must already exist
    // there.
    for (const SFXClip& entry : effects.sfxClips)
        for (const std::string& clip : entry.clips)
            std::filesystem::copy_file(source / clip, assets / clip, std::filesystem::copy_options::overwrite_existing);
    return effects;
}

struct SFXPlayerTest : AudioFixture {
    // Left empty so that a test can fill the settings before it calls Start itself. The player
    // copies the entries when it is created, so later changes would not reach it.
    void SetUp() override {}

    SFXClip Entry(const std::string& name, std::vector<std::string> clips, float volume = 1, float pitch = 1) {
        // Fields not set below, such as the random switches and ranges, keep their default values.
        SFXClip c = SFXClip::GetDefault();
        c.name = name;
        c.clips = std::move(clips);
        c.volume = volume;
        c.pitch = pitch;
        return c;
    }

    SFXPlayer& CreatePlayer() {
        Service<SFXPlayer>("SFXPlayer");
        return *SFXPlayer::Instance();
    }

    Pool& StreamPool() { return *dynamic_cast<AudioStreamManager*>(AudioStreamManager::Instance())->StreamPool(); }
    // Takes the last active item as the newest. At least one stream must be active, since back()
    // on an empty list is undefined.
    AudioStream* LastPlayed() { return StreamPool().ActiveItems().back()->GetComponent<AudioStream>(); }
};

TEST_F(SFXPlayerTest, FixedValuesIgnoreTheRanges) {
    SFXClip win = Entry("Win", {ToneFile("win", 1)}, 0.6f, 1.25f);
    // Both ranges lie clear of the fixed values, so a drawn value could not pass by luck: 0.6 is
    // outside 0.1 to 0.2, and 1.25 is outside 3 to 4.
    win.volumeRange = {0.1f, 0.2f};
    win.pitchRange = {3, 4};
    settings->sfxSettings.sfxClips = {win};
    Start();
    CreatePlayer().Play(SFXName::Win);
    AudioStream* s = LastPlayed();
    EXPECT_EQ(s->Clip()->Name(), "win");
    EXPECT_FLOAT_EQ(s->Settings().Volume(), 0.6f);
    EXPECT_NEAR(Gain(s), 0.6f, 1e-6);
    EXPECT_NEAR(AlPitch(s), 1.25f, 1e-6);
    EXPECT_EQ(s->Group(), &Default());
    EXPECT_FALSE(s->Loop());
    EXPECT_EQ(s->ID(), std::nullopt);
}

TEST_F(SFXPlayerTest, RandomValuesStayInsideTheirRanges) {
    // A fixed seed makes the thirty plays repeatable; without it, the check that all three clips
    // turn up could fail by chance.
    Random::Seed(7);
    SFXClip impact = Entry("BlockImpact", {ToneFile("a", 0.2f), ToneFile("b", 0.2f), ToneFile("c", 0.2f)});
    impact.randomVolume = true;
    impact.volumeRange = {0.8f, 1.0f};
    impact.randomPitch = true;
    impact.pitchRange = {0.9f, 1.1f};
    settings->sfxSettings.sfxClips = {impact};
    Start();
    SFXPlayer& player = CreatePlayer();
    std::set<std::string> clips;
    std::set<float> volumes;
    for (int i = 0; i < 30; ++i) {
        player.Play(SFXName::BlockImpact);
        AudioStream* s = LastPlayed();
        clips.insert(s->Clip()->Name());
        volumes.insert(s->Settings().Volume());
        EXPECT_GE(s->Settings().Volume(), 0.8f);
        EXPECT_LE(s->Settings().Volume(), 1.0f);
        EXPECT_GE(s->Settings().Pitch(), 0.9f);
        EXPECT_LE(s->Settings().Pitch(), 1.1f);
    }
    EXPECT_EQ(clips, (std::set<std::string>{"a", "b", "c"}));
    // More than one volume shows that the value is drawn per play and not once per entry.
    EXPECT_GT(volumes.size(), 1u);
}

TEST_F(SFXPlayerTest, FirstEntryOfANameWinsAndUnknownEntriesNeverPlay) {
    settings->sfxSettings.sfxClips = {Entry("Collide", {ToneFile("first", 1)}),
                                      Entry("Collide", {ToneFile("second", 1)}), Entry("Bump", {ToneFile("bump", 1)})};
    Start();
    SFXPlayer& player = CreatePlayer();
    // Played several times so that a choice among entries of the same name would have a chance to
    // show.
    for (int i = 0; i < 3; ++i) player.Play(SFXName::Collide);
    for (auto& clone : StreamPool().ActiveItems())
        EXPECT_EQ(clone->GetComponent<AudioStream>()->Clip()->Name(), "first");
}

TEST_F(SFXPlayerTest, MissingEntryLogsTheValueNameAndPlaysNothing) {
    settings->sfxSettings.sfxClips = {Entry("Win", {ToneFile("win", 1)}), Entry("Lose", {})};
    Start();
    SFXPlayer& player = CreatePlayer();
    // Capture starts once the player exists, so the record indexes follow the order of the three
    // calls below.
    LogCapture log;
    player.Play(SFXName::Collide);
    // A value without a name is reported by its number.
    player.Play(static_cast<SFXName>(42));
    player.Play(SFXName::Lose);  // an entry without clips: a configuration error, reported
    EXPECT_TRUE(StreamPool().ActiveItems().empty());
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].message,
              "invalid SFXName: Collide. Or enum are not generated. Look at Zarvik Settings in editor");
    EXPECT_EQ(log.Records()[1].message,
              "invalid SFXName: 42. Or enum are not generated. Look at Zarvik Settings in editor");
    EXPECT_EQ(log.Records()[2].level, LogLevel::Error);
}

TEST_F(SFXPlayerTest, EntriesAreCopiedOnCreation) {
    settings->sfxSettings.sfxClips = {Entry("Win", {ToneFile("win", 1)})};
    Start();
    SFXPlayer& player = CreatePlayer();
    // A player that only referred to the settings would find nothing after this.
    settings->sfxSettings.sfxClips.clear();
    player.Play(SFXName::Win);
    EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
}

TEST_F(SFXPlayerTest, EffectDuringPauseWaitsForResumeAndSurvivesSceneChange) {
    settings->sfxSettings.sfxClips = {Entry("Win", {ToneFile("win", 0.05f)})};
    Start();
    SFXPlayer& player = CreatePlayer();
    world->RegisterSceneBuilder("Level", [](World&) { return Status{}; });
    world->LoadScene("Level");
    Frames(1);
    // The reference is used below, so the test has to stop here if the scene load replaced the
    // player.
    ASSERT_EQ(SFXPlayer::Instance(), &player);

    Time().SetIsPaused(true);
    player.Play(SFXName::Win);
    AudioStream* s = LastPlayed();
    // Longer than the 0.05 second clip, so a stream that is still active shows that the effect
    // waits instead of running out.
    Frames(20);
    EXPECT_TRUE(s->Source()->IsPaused());
    EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
    Time().SetIsPaused(false);
    EXPECT_TRUE(s->Source()->IsPlaying());
    Frames(10);
    EXPECT_TRUE(StreamPool().ActiveItems().empty());
}

TEST_F(SFXPlayerTest, SecondPlayerWarnsAndRemovesItself) {
    Start();
    SFXPlayer& first = CreatePlayer();
    LogCapture log;
    Ref<GameObject> second(world->CreateObject("SFXPlayer"));
    second->AddComponent<SFXPlayer>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(SFXPlayer::Instance(), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Singleton for SFXPlayer already exists."));
}

// SFXName mirrors the settings' list: one entry per value, in value order, and nothing else.
TEST_F(SFXPlayerTest, ShippedListMatchesSFXNameAndEveryEntryPlays) {
    settings->sfxSettings = ShippedEffects(folder / "assets");
    const auto& entries = settings->sfxSettings.sfxClips;
    // The loop uses one number both as list position and as enum value, so the counts have to
    // agree first.
    ASSERT_EQ(static_cast<int>(entries.size()), EnumExtensions::GetEnumElementsCount<SFXName>());
    Start();
    SFXPlayer& player = CreatePlayer();
    LogCapture log;
    for (int value = 0; value < static_cast<int>(entries.size()); ++value) {
        const auto name = static_cast<SFXName>(value);
        EXPECT_EQ(entries[value].name, ToString(name));
        // No frame runs inside the loop, so no earlier effect ends and one play must add exactly
        // one active stream.
        const std::size_t before = StreamPool().ActiveItems().size();
        player.Play(name);
        EXPECT_EQ(StreamPool().ActiveItems().size(), before + 1) << ToString(name);
    }
    // The streamed message is evaluated only when the check fails, which is also when a first
    // record exists.
    EXPECT_TRUE(log.Records().empty()) << log.Records().front().message;
}

// Seeded races and replays follow the shared generator: effects that a race plays at steps
// and gates, and the result jingles, must not draw from it.
TEST_F(SFXPlayerTest, RaceEffectsOfTheShippedListDrawNoRandomNumbers) {
    settings->sfxSettings = ShippedEffects(folder / "assets");
    Start();
    SFXPlayer& player = CreatePlayer();
    Random::Seed(99);
    // The first draw after seeding is the reference. Each round seeds again, plays, then draws: an
    // effect that had taken one number would leave the second of the sequence here.
    const int undisturbed = Random::Range(0, 1 << 30);
    for (SFXName name : {SFXName::BridgeStep, SFXName::Gate, SFXName::Win, SFXName::Lose}) {
        Random::Seed(99);
        player.Play(name);
        EXPECT_EQ(Random::Range(0, 1 << 30), undisturbed) << ToString(name);
    }
}

TEST_F(SFXPlayerTest, AudioButtonRestartsInsteadOfLayering) {
    Start();
    auto* button = ScreenElement(*world, "Button")->AddComponent<AudioButton>();
    button->SetClip(Tone(0.5f, "click"));
    ClickScreenCentre(*world);
    AudioStream* first = button->ButtonStream();
    ASSERT_NE(first, nullptr);
    Frames(3);
    ClickScreenCentre(*world);
    EXPECT_EQ(StreamPool().ActiveItems().size(), 1u);
    EXPECT_EQ(Groups().GetStreamsByClip(std::string("click")).size(), 1u);
    // A sound left running would be at least three frames in by now; a position this near zero
    // shows that it began again.
    EXPECT_LT(button->ButtonStream()->Source()->Native().Time(), 0.02f);
    // Outlasts the half second clip. The button must then let go of its stream, as the pool can
    // hand it to someone else.
    Frames(40);
    EXPECT_EQ(button->ButtonStream(), nullptr);
    EXPECT_TRUE(StreamPool().ActiveItems().empty());
}

}  // namespace
