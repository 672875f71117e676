#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/bots/Bot.h"
#include "game/bridges/Island.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Engine;
using namespace Vorn;

namespace {

// Loads a shipped level template into a bare level scene, starts the race and lets the
// bots run it while the player stands at the start.
struct ShippedLevel : ::testing::TestWithParam<const char*> {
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

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values("levels/Level1", "levels/Level2", "levels/Level3"));
