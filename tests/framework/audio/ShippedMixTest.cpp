#include "framework/audio/MusicPlayer.h"
#include "framework/audio/SFXPlayer.h"
#include "framework/audio/SFXSettings.h"
#include "tests/framework/support/AudioFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Engine;
using namespace Zarvik;

namespace {

const std::filesystem::path Shipped = std::filesystem::path(VORN_SOURCE_DIR) / "assets";
constexpr int kRate = 44100;
constexpr int kWindow = kRate / 20;      // 50 ms: the span a hit is heard over
constexpr double kClipCeiling = -1.0;    // dBFS
constexpr double kEffectsOverMusic = 6;  // dB, give or take kTolerance
constexpr double kTolerance = 2;

double Decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

double Rms(const float* samples, std::size_t count) {
    double power = 0;
    for (std::size_t i = 0; i < count; ++i) power += double(samples[i]) * samples[i];
    return count == 0 ? 0 : std::sqrt(power / double(count));
}

// The loudest 50 ms window of interleaved stereo frames.
double LoudestWindow(const std::vector<float>& mix) {
    double loudest = 0;
    for (std::size_t at = 0; at + 2 * kWindow <= mix.size(); at += 2 * kWindow)
        loudest = std::max(loudest, Rms(&mix[at], 2 * kWindow));
    return loudest;
}

double Peak(const std::vector<float>& mix) {
    double peak = 0;
    for (float s : mix) peak = std::max(peak, double(std::abs(s)));
    return peak;
}

// The shipped effects and music through the real services on the loopback mixer, at the
// volumes the game ships with (the music's from the start scene's player).
struct ShippedMixTest : AudioFixture {
    void SetUp() override {
        nlohmann::json root = nlohmann::json::parse(std::ifstream(Shipped / "resources" / "ZarvikSettings.json"));
        Archive archive(root["sfxSettings"], true, nullptr, "sfxSettings");
        settings->sfxSettings.Serialize(archive);
        ASSERT_FALSE(archive.Failed()) << archive.Error();
        for (const SFXClip& entry : settings->sfxSettings.sfxClips)
            for (const std::string& clip : entry.clips) Copy(clip);
        Copy("audio/music.ogg");
        nlohmann::json init = nlohmann::json::parse(std::ifstream(Shipped / "scenes" / "InitScene.json"));
        for (auto& object : init["objects"])
            for (auto& component : object.value("components", nlohmann::json::array()))
                if (component["type"] == "MusicPlayer") musicVolume = component["volume"].get<float>();
        ASSERT_GT(musicVolume, 0) << "no music player in the start scene";
        Start();
        Service<SFXPlayer>("SFXPlayer");
    }

    void Copy(const std::string& clip) {
        std::filesystem::copy_file(Shipped / clip, folder / "assets" / clip,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void StartMusic() {
        AudioStream::PlayOptions options;
        options.group = Groups().MusicGroup();
        options.id = std::string(MusicPlayer::StreamID);
        options.loop = true;
        options.volume = musicVolume;
        AudioStream::Play(AudioOutput::Of(*world).LoadClip("audio/music.ogg"), std::move(options));
    }

    // `seconds` of the mix, rendered a frame of the world at a time so streams end and release.
    std::vector<float> Render(double seconds) {
        std::vector<float> mix;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            std::vector<float> part = Device().Render(kRate / 60);
            mix.insert(mix.end(), part.begin(), part.end());
            Frames(1);
        }
        return mix;
    }

    static SFXPlayer& Effects() { return *SFXPlayer::Instance(); }

    float musicVolume = 0;
};

TEST_F(ShippedMixTest, EachHitStandsAboutSixDecibelsOverTheMusic) {
    StartMusic();
    const double music = Decibels(Rms(Render(8).data(), 8 * kRate * 2));
    EXPECT_NEAR(music, -25, 3) << "the music's level moved: the hits were set against it";
    for (SFXName name : {SFXName::BlockImpact, SFXName::BridgeStep, SFXName::Collide, SFXName::Gate}) {
        Start();
        Service<SFXPlayer>("SFXPlayer");
        Effects().Play(name);
        const double hit = Decibels(LoudestWindow(Render(0.5)));
        EXPECT_NEAR(hit - music, kEffectsOverMusic, kTolerance) << ToString(name) << " at " << hit << " dBFS";
    }
}

// A step, its block's knock and a bump in the same moment, the steps climbing as on a bridge:
// the most the race stacks on the music at once.
TEST_F(ShippedMixTest, HitsTogetherOverTheMusicStayUnderTheClipCeiling) {
    StartMusic();
    std::vector<float> mix;
    for (int step = 0; step < 16; ++step) {
        Effects().Play(SFXName::BridgeStep, std::exp2(float(std::min(step, 12)) / 12));
        Effects().Play(SFXName::BlockImpact);
        Effects().Play(SFXName::Collide);
        std::vector<float> part = Render(0.4);
        mix.insert(mix.end(), part.begin(), part.end());
    }
    EXPECT_LT(Decibels(Peak(mix)), kClipCeiling);
}

TEST_F(ShippedMixTest, TheResultJinglesDuckTheMusicUntilTheyEnd) {
    StartMusic();
    IAudioStream* music = MusicPlayer::Stream();
    ASSERT_NE(music, nullptr);
    for (SFXName jingle : {SFXName::Win, SFXName::Lose}) {
        SCOPED_TRACE(ToString(jingle));
        Effects().Play(jingle);
        EXPECT_LT(music->Settings().Volume(), musicVolume * 0.5f);
        Effects().Play(SFXName::BlockImpact);
        EXPECT_LT(Decibels(Peak(Render(1.5))), kClipCeiling);
        Render(1.5);
        EXPECT_FLOAT_EQ(music->Settings().Volume(), musicVolume) << "the music comes back once the jingle ends";
    }
}

}  // namespace
