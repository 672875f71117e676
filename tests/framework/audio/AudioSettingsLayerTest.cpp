#include "framework/audio/AudioSettingsLayer.h"

#include "engine/core/Log.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/audio/AudioGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Zarvik;

namespace {

struct Recorder {
    std::vector<std::string> events;
    explicit Recorder(AudioSettingsLayer& layer) {
        layer.OnVolumeChanged().Add([this](float v) { events.push_back("volume " + std::to_string(v)); });
        layer.OnPitchChanged().Add([this](float v) { events.push_back("pitch " + std::to_string(v)); });
        layer.OnMute().Add([this](bool v) { events.push_back(v ? "mute on" : "mute off"); });
        layer.OnPause().Add([this](bool v) { events.push_back(v ? "pause on" : "pause off"); });
    }
};

TEST(AudioSettingsLayer, VolumeAndPitchAlwaysAnnounceMuteAndPauseOnlyOnChange) {
    AudioSettingsLayer layer;
    Recorder r(layer);
    layer.SetMute(true);
    layer.SetMute(true);
    layer.SetPause(false);
    layer.SetVolume(0.5f);
    layer.SetVolume(0.5f);
    layer.SetPitch(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"mute on", "volume 0.500000", "volume 0.500000", "pitch 1.000000"}));
}

TEST(AudioSettingsLayer, ValuesOutsideUnitRangeAreKeptAsGiven) {
    AudioSettingsLayer layer;
    layer.SetVolume(2.5f);
    layer.SetPitch(-1);
    EXPECT_FLOAT_EQ(layer.Volume(), 2.5f);
    EXPECT_FLOAT_EQ(layer.Pitch(), -1);
}

TEST(AudioSettingsLayer, ResetRaisesVolumeAndPitchAndOnlyTheFlagsThatWereSet) {
    AudioSettingsLayer layer;
    layer.SetVolume(0.3f);
    layer.SetMute(true);
    Recorder r(layer);
    layer.Reset();
    EXPECT_EQ(r.events, (std::vector<std::string>{"volume 1.000000", "pitch 1.000000", "mute off"}));
    EXPECT_FLOAT_EQ(layer.Volume(), 1);
    EXPECT_FALSE(layer.Mute());
}

TEST(AudioContainerExtensions, ChainOnPresentContainerWarnOnAbsentOne) {
    AudioGroup group("Sfx");
    EXPECT_EQ(SetPause(SetMute(SetVolume(&group, 0.25f), true), true), &group);
    EXPECT_FLOAT_EQ(group.Settings().Volume(), 0.25f);
    EXPECT_TRUE(group.Settings().Mute());
    EXPECT_TRUE(group.Settings().Pause());

    Engine::LogCapture log;
    AudioGroup* absent = nullptr;
    EXPECT_EQ(SetMute(SetVolume(absent, 1), true), nullptr);
    EXPECT_EQ(StopTween(absent), nullptr);
    ASSERT_EQ(log.Records().size(), 3u);
    for (auto& r : log.Records()) {
        EXPECT_EQ(r.level, Engine::LogLevel::Warning);
        EXPECT_EQ(r.message, "Container not found.");
    }
}

}  // namespace

#include "engine/core/World.h"
#include "tests/support/SceneFixture.h"

namespace {

struct VolumeTween : ::testing::Test, Engine::Test::SceneFixture {
    Engine::World world;
    AudioGroup group{"Sfx"};
    AudioSettingsLayer& layer = group.Settings();
    std::vector<float> heard;

    VolumeTween() {
        layer.OnVolumeChanged().Add([this](float v) { heard.push_back(v); });
    }
    Engine::World& SteppedWorld() override { return world; }
};

TEST_F(VolumeTween, StepsAnnounceEachValueUntilTheEnd) {
    Engine::Tween seen;
    TweenVolume(&group, 0.0f, 0.5f, [&](Engine::Tween& t) {
        t.SetEase("Linear");
        seen = t;
    });
    EXPECT_TRUE(seen.IsActive());
    Frames(16);
    EXPECT_NEAR(layer.Volume(), 0.5f, 0.05f);
    Frames(30);
    EXPECT_FLOAT_EQ(layer.Volume(), 0);
    EXPECT_FALSE(seen.IsActive());
    ASSERT_GT(heard.size(), 20u);
    EXPECT_TRUE(std::is_sorted(heard.rbegin(), heard.rend()));
    EXPECT_FLOAT_EQ(heard.back(), 0);
}

TEST_F(VolumeTween, WriteOrStopHoldsTheVolumeWhereItIs) {
    Engine::Tween t = layer.TweenVolume(0, 1);
    Frames(10);
    layer.SetVolume(0.7f);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_FLOAT_EQ(layer.Volume(), 0.7f);

    t = layer.TweenVolume(0, 1);
    Frames(10);
    StopTween(&group);
    const float reached = layer.Volume();
    EXPECT_LT(reached, 0.7f);
    Frames(10);
    EXPECT_FLOAT_EQ(layer.Volume(), reached);
}

TEST_F(VolumeTween, NewTweenReplacesRunningOneAndResetStopsIt) {
    Engine::Tween first = layer.TweenVolume(0, 1);
    Engine::Tween second = layer.TweenVolume(2, 0.1f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Frames(20);
    EXPECT_FLOAT_EQ(layer.Volume(), 2);

    Engine::Tween third = layer.TweenVolume(0, 1);
    Frames(5);
    layer.Reset();
    EXPECT_FALSE(third.IsActive());
    Frames(5);
    EXPECT_FLOAT_EQ(layer.Volume(), 1);
}

}  // namespace
