#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/blocks/Block.h"
#include "game/bots/Bot.h"
#include "game/bridges/Island.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Engine;
using namespace Vorn;

namespace {

// Loads a shipped level template into a bare level scene, starts the race and lets the
// bots run it while the player stands at the start.
struct ShippedLevel : ::testing::TestWithParam<std::string> {
    World world{VORN_SOURCE_DIR "/assets"};
    LevelManager* level = nullptr;

    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        RegisterGraphicsTypes();
        RegisterGameTypes();
    }

    void Build(const std::string& templatePath) {
        auto course = world.Assets().LoadTemplate(templatePath);
        ASSERT_TRUE(course) << course.Error();
        auto settings = std::make_shared<LevelSettings>();
        settings->levels = {course.Value()};
        settings->nicknames = {"A", "B", "C", "D"};
        GameObject* o = world.CreateObject("LevelManager");
        o->SetActive(false);
        level = o->AddComponent<LevelManager>();
        level->levelSettings = settings;
        o->SetActive(true);
    }

    // Level1 just started: the first bot has picked its first target block.
    Bot* FirstBotCollecting() {
        Random::Seed(7);
        Build("levels/Level1");
        world.Step(1.0f / 60);
        level->StartLevel();
        world.Step(1.0f / 60);
        return world.FindAll<Bot>().front();
    }
};

}  // namespace

TEST_P(ShippedLevel, BotsCrossEveryIslandAndWin) {
    Random::Seed(7);
    Build(GetParam());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Characters().size(), 4u);
    ASSERT_NE(level->Player(), nullptr);
    ASSERT_NE(level->Finish(), nullptr);
    world.Step(1.0f / 60);
    level->StartLevel();
    std::set<Island*> reached;
    for (int frame = 0; frame < 60 * 150 && level->RaceOutcome() == LevelManager::Outcome::None; ++frame) {
        world.Step(1.0f / 60);
        for (Bot* bot : world.FindAll<Bot>()) reached.insert(bot->currentIsland.Get());
    }
    EXPECT_EQ(level->RaceOutcome(), LevelManager::Outcome::Lost) << "no bot reached the finish";
    EXPECT_EQ(reached.size(), world.FindAll<Island>().size());
}

// A target block that fell off the island goes back to its spawn point still loose; the bot
// must walk to where it is now, not wait forever where it was.
TEST_F(ShippedLevel, BotFollowsItsTargetBlockWhenItMoves) {
    Bot* bot = FirstBotCollecting();
    Block* target = bot->TargetBlock();
    ASSERT_NE(target, nullptr);
    Vec3 moved = target->transform().position() + Vec3(2.5f, 0, 0);
    target->transform().SetPosition(moved);
    world.Step(1.0f / 60);
    ASSERT_EQ(bot->TargetBlock(), target);
    Vec3 destination = bot->agent->destination();
    EXPECT_LT(glm::distance(Vec2(destination.x, destination.z), Vec2(moved.x, moved.z)), 0.5f);
}

// A block the bot stands at without picking it up is left for the next one.
TEST_F(ShippedLevel, BotLeavesATargetItCannotPickUp) {
    Bot* bot = FirstBotCollecting();
    Ref<Block> stuck = bot->TargetBlock();
    ASSERT_TRUE(stuck);
    stuck->transform().SetPosition(stuck->transform().position() + Vec3(0, 3, 0));  // out of reach overhead
    for (int frame = 0; frame < 60 * 10 && bot->TargetBlock() == stuck.Get(); ++frame) world.Step(1.0f / 60);
    EXPECT_NE(bot->TargetBlock(), stuck.Get());
    EXPECT_TRUE(stuck->InteractEnabled());
}

namespace {
// Every template LevelSettings lists, read from the file so a new level is raced too.
std::vector<std::string> ListedLevels() {
    std::ifstream in(VORN_SOURCE_DIR "/assets/resources/LevelSettings.json");
    const nlohmann::json settings = nlohmann::json::parse(in);
    std::vector<std::string> paths;
    for (const auto& level : settings.at("levels")) paths.push_back(level.at("template"));
    return paths;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ListedLevels()), [](const auto& info) {
    return info.param.substr(info.param.rfind('/') + 1);  // "levels/Level1": Level1
});
