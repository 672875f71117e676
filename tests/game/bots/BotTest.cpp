#include "game/bots/Bot.h"

#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/bots/BotChoices.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/Island.h"
#include "tests/game/support/Course.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Vorn;
using Engine::Vec3;

namespace {

// A bot on an island whose bridges run side by side along +x from x = 10, 10 apart in z;
// the player, away from them, lays steps of another colour when asked to.
class BotTest : public Course {
protected:
    Player* player = nullptr;
    Bot* bot = nullptr;
    Engine::NavMeshAgent* agent = nullptr;
    LevelManager* level = nullptr;
    Island* island = nullptr;
    std::vector<std::vector<BridgePart*>> steps;

    void SetUp() override {
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, -30});
        bot = Racer<Bot>("Bot", {0, 0, -20});
        agent = bot->gameObject().AddComponent<Engine::NavMeshAgent>();
        bot->agent = agent;
        level = Level();
        Frames(1);
    }

    // A fresh island (its bridges have no trips yet), `along` further in z than the first.
    // The bot is placed by hand: its agent, with no mesh to walk, would put it back.
    void MakeIsland(std::vector<int> lengths, float along = 0) {
        agent->SetEnabled(false);
        steps.clear();
        Engine::GameObject* root = Inactive("Island");
        for (std::size_t b = 0; b < lengths.size(); ++b) {
            const float z = along + 10.0f * float(b);
            Engine::GameObject* bridge = Inactive("Bridge" + std::to_string(b), {0, 0, 0}, &root->transform());
            steps.push_back(Steps(bridge, {10, 0, z}, {2, 0, 0}, lengths[b]));
            Engine::GameObject* end = world.CreateObject("End", &bridge->transform());
            end->transform().SetPosition({10 + 2.0f * float(lengths[b]), 0, z});
            bridge->AddComponent<Bridge>()->bridgeEnd = end;
            bridge->SetActive(true);
        }
        island = root->AddComponent<Island>();
        root->SetActive(true);
        bot->currentIsland = island;
    }

    // `racer` walks onto these steps of `bridge` with a block for each, and away again.
    void Lay(Character& racer, std::size_t bridge, const std::vector<int>& which) {
        const Vec3 home = racer.transform().position();
        for (int s : which) {
            Load(racer, 1);
            MoveTo(racer, steps[bridge][std::size_t(s)]->transform().position());
            MoveTo(racer, home);
        }
    }

    // The bridge whose far end the bot now walks to.
    int Heading() const {
        for (std::size_t b = 0; b < island->Bridges().size(); ++b)
            if (island->Bridges()[b]->BridgeEnd()->position() == bot->MovePos()) return int(b);
        return -1;
    }
};

}  // namespace

// Knocked over mid-race, the bot starts its loop afresh when it gets up; knocked over once
// the race is decided, it gets up where it lies and stays there.
TEST_F(BotTest, GettingUpRestartsTheLoopOnlyWhileTheRaceIsOn) {
    for (bool decided : {false, true}) {
        if (decided) level->CharacterFinished(*player);
        const Engine::RoutineHandle before = bot->actionCoroutine;
        const Vec3 at = bot->transform().position();
        bot->Fall();
        EXPECT_FALSE(agent->enabled()) << decided;
        Seconds(2);
        ASSERT_FALSE(bot->IsFallen()) << decided;
        EXPECT_EQ(agent->enabled(), !decided);
        EXPECT_EQ(bot->actionCoroutine != before, !decided) << "a new run of the loop";
        if (decided) {
            EXPECT_EQ(bot->transform().position(), at);
        }
    }
}

// Until a bridge stalls, the bot heads for the first of the ranking: most steps in its colour,
// then most empty steps, then at random.
TEST_F(BotTest, WithoutAStallTheBotTakesTheRankingsFirstBridge) {
    struct Case {
        const char* what;
        std::function<void()> lay;
        int bridge;  // -1: bridge 0 or 1 at random, never the short one
    } cases[] = {
        {"most empty steps", [] {}, -1},
        {"others' steps count as built",
         [this] {
             Lay(*player, 0, {0, 1});
         },
         1},
        {"an own step beats empty ones", [this] { Lay(*bot, 2, {0}); }, 2},
    };
    float along = 0;
    for (const Case& c : cases) {
        std::set<int> headings;
        for (int seed = 0; seed < 10; ++seed) {
            MakeIsland({4, 4, 3}, along += 100);
            c.lay();
            Engine::Random::Seed(std::uint64_t(seed));
            bot->StartCollecting();
            Frames(1);
            headings.insert(Heading());
            if (c.bridge >= 0) {
                EXPECT_EQ(Heading(), c.bridge) << c.what << ", seed " << seed;
            }
        }
        if (c.bridge < 0) {
            EXPECT_EQ(headings, (std::set<int>{0, 1})) << c.what;
        }
    }
}

// The stall rule departs from the ranking: after three trips up a bridge that each ended with
// no fewer steps left to build than the best before, the bot takes the next bridge, though
// the ranking still puts the stalled one first.
TEST_F(BotTest, AStalledBridgeGoesLastWhateverItsRank) {
    MakeIsland({4, 4});
    Lay(*bot, 0, {0});
    std::vector<int> trips;
    for (int trip = 0; trip < 5; ++trip) {
        bot->StartCollecting();  // sent back with nothing built meanwhile
        Frames(1);
        trips.push_back(Heading());
    }
    EXPECT_EQ(trips, (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(BotChoices::RankBridges(*island, bot->CollectableBlockType()).front(), island->Bridges()[0].Get());
}
