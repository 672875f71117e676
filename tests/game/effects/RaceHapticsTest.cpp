#include "tests/game/effects/EffectsCourse.h"

using namespace Vorn;
namespace Kind = Engine::HapticKind;

namespace {

struct Moment {
    const char* name;
    int playerBlocks, botBlocks;  // for a bump; both -1: the player crosses the finish
    std::vector<int> kinds;
};

class RaceHapticsTest : public EffectsCourse, public ::testing::WithParamInterface<Moment> {
protected:
    void Play(const Moment& m) {
        if (m.playerBlocks < 0) {
            level->CharacterFinished(*player);
            return;
        }
        Load(*player, m.playerBlocks);
        Load(*bot, m.botBlocks);
        device->Clear();
        Bump();
    }
};

// Each reaches a controller's motor: the requests fall back to a plain vibration, which the
// desktop's device plays as a controller rumble.
TEST_P(RaceHapticsTest, KnockOversAndTheWinReachTheDeviceWhileHapticsAreOn) {
    const Moment m = GetParam();
    Race();
    Play(m);
    EXPECT_EQ(Kinds(), m.kinds);
    for (const auto& call : device->Calls()) EXPECT_TRUE(call.options.fallbackToVibration);
}

TEST_P(RaceHapticsTest, NothingReachesTheDeviceWithHapticsSwitchedOff) {
    Zarvik::TapticManager::Instance()->SetEnabled(false);
    Race();
    Play(GetParam());
    EXPECT_TRUE(device->Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, RaceHapticsTest,
                         ::testing::Values(Moment{"PlayerKnocksTheBotOver", 3, 1, {Kind::MediumImpact}},
                                           Moment{"PlayerIsKnockedOver", 1, 3, {Kind::Warning, Kind::LightImpact}},
                                           Moment{"PlayerWins", -1, -1, {Kind::Success}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
