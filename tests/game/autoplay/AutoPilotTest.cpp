#include "game/autoplay/AutoPilot.h"

#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"
#include "game/movement/JoystickAxes.h"
#include "tests/game/support/Course.h"

#include <cmath>

using namespace Vorn;
using Engine::Vec3;

namespace {

// An island with a bridge of five steps 2 units apart along +z, from z = 10, a second one
// like it far off at x = -24, and the pilot steering the player. Racers are moved by hand;
// the pilot's phase and stick show what it decided.
class AutoPilotTest : public Course {
protected:
    Player* player = nullptr;
    Bot* bot = nullptr;
    AutoPilot* pilot = nullptr;
    Bridge* bridge = nullptr;
    std::vector<BridgePart*> steps;

    void SetUp() override {
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, 0});
        bot = Racer<Bot>("Bot", {20, 0, 0});
        LevelManager* level = Level();
        Engine::GameObject* island = Inactive("Island");
        bridge = Stairs(*island, 0, &steps);
        Stairs(*island, -24);
        island->AddComponent<Island>();
        island->SetActive(true);
        Engine::GameObject* autoplay = Inactive("AutoPilot");
        pilot = autoplay->AddComponent<AutoPilot>();
        pilot->startDelay = 0;
        autoplay->SetActive(true);
        Frames(1);
        level->StartLevel();
        Frames(2);
    }

    Bridge* Stairs(Engine::GameObject& island, float x, std::vector<BridgePart*>* parts = nullptr) {
        Engine::GameObject* stairs = Inactive("Bridge", {x, 0, 0}, &island.transform());
        std::vector<BridgePart*> made = Steps(stairs, {x, 0, 10}, {0, 0, 2}, 5);
        if (parts) *parts = made;
        Engine::GameObject* end = world.CreateObject("End", &stairs->transform());
        end->transform().SetPosition({x, 0, 21});
        auto* stairway = stairs->AddComponent<Bridge>();
        stairway->bridgeEnd = end;
        stairs->SetActive(true);
        return stairway;
    }

    void Walk(Character& racer, int step) { MoveTo(racer, {0, 0, 10 + 2.0f * step}); }
};

// A climb with an empty stack turns back for a step still to build ahead; a step another
// racer took over behind the climber leaves its way up open, so it walks on.
TEST_F(AutoPilotTest, AnEmptyStackTurnsBackOnlyForStepsAhead) {
    struct Case {
        int takenStep, climberAt;
        AutoPilot::Phase phase;
    } cases[] = {{0, 4, AutoPilot::Phase::Climbing}, {4, 2, AutoPilot::Phase::Descending}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step taken over " + std::to_string(c.takenStep));
        Load(*player, BridgeTrips::StepsToBuild(*bridge, player->CollectableBlockType()));
        MoveTo(*player, {0, 0, 0});
        ASSERT_EQ(pilot->CurrentPhase(), AutoPilot::Phase::ToBridgeFoot) << "the stack builds the bridge";
        MoveTo(*player, {0, 0, 8.5f});
        ASSERT_EQ(pilot->CurrentPhase(), AutoPilot::Phase::Climbing);
        for (int step = 0; step < 5; ++step) Walk(*player, step);
        ASSERT_EQ(player->Inventory()->blocksCount(), 0);
        Walk(*player, c.climberAt);

        Load(*bot, 1);
        Walk(*bot, c.takenStep);
        MoveTo(*bot, {20, 0, 0});
        ASSERT_EQ(steps[static_cast<std::size_t>(c.takenStep)]->Block()->CurrentBlockType(),
                  bot->CollectableBlockType());
        Walk(*player, c.climberAt);
        EXPECT_EQ(pilot->CurrentPhase(), c.phase);
        // Back to the start with the bridge the player's own again for the next case.
        MoveTo(*player, {0, 0, 0});
        Load(*player, 1);
        Walk(*player, c.takenStep);
        MoveTo(*player, {0, 0, 0}, 4);
    }
}

// Two racers carrying as many blocks take over each other's bottom steps trip after trip and
// neither gets across. One trip that left as much to build as the one before sends the pilot
// to a bridge of its own, even one a long walk away.
TEST_F(AutoPilotTest, ATripTakenOverSendsThePilotToAnotherBridge) {
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE("trip " + std::to_string(trip + 1));
        Load(*player, 2);
        MoveTo(*player, {0, 0, 0}, 3);
        ASSERT_EQ(pilot->CurrentPhase(), AutoPilot::Phase::ToBridgeFoot);
        bool sideways = std::abs(JoystickAxes::Horizontal()) > std::abs(JoystickAxes::Vertical());
        if (trip == 2) {
            EXPECT_TRUE(sideways) << "steers for the far bridge";
            break;
        }
        ASSERT_FALSE(sideways) << "steers for the near bridge";
        MoveTo(*player, {0, 0, 8.5f});
        ASSERT_EQ(pilot->CurrentPhase(), AutoPilot::Phase::Climbing);
        Walk(*player, 0);
        Walk(*player, 1);
        ASSERT_EQ(pilot->CurrentPhase(), AutoPilot::Phase::Descending);

        Load(*bot, 2);
        Walk(*bot, 0);
        Walk(*bot, 1);
        MoveTo(*bot, {20, 0, 0});
        ASSERT_EQ(BridgeTrips::StepsToBuild(*bridge, player->CollectableBlockType()), 5);
    }
}

// Steps another racer laid are fought over: their owner comes back for them. With a bridge
// of its own a walk away, the pilot leaves a near one that another colour has built.
TEST_F(AutoPilotTest, ABridgeAnotherColourBuiltGoesLast) {
    Load(*bot, 5);
    for (int step = 0; step < 5; ++step) Walk(*bot, step);
    MoveTo(*bot, {20, 0, 0});
    ASSERT_EQ(BridgeTrips::StepsOfOthers(*bridge, player->CollectableBlockType()), 5);
    Load(*player, 2);
    MoveTo(*player, {0, 0, 0}, 3);
    ASSERT_EQ(pilot->CurrentPhase(), AutoPilot::Phase::ToBridgeFoot);
    EXPECT_GT(std::abs(JoystickAxes::Horizontal()), std::abs(JoystickAxes::Vertical())) << "steers for the far bridge";
}

}  // namespace
