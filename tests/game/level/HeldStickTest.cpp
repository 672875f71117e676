#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"
#include "game/movement/JoystickAxes.h"
#include "game/racers/Player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace Engine;
using namespace Vorn;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kHeldSeconds = 10;
constexpr float kFairStartSeconds = 2;
// Seeds deal other colours and block places, so the bots run other ways at the start.
// VORN_HELD_STICK_SEEDS=FIRST-LAST plays a wider sweep by hand.
std::vector<unsigned> Seeds() {
    unsigned first = 1, last = 3;
    if (const char* range = std::getenv("VORN_HELD_STICK_SEEDS"))
        if (std::sscanf(range, "%u-%u", &first, &last) != 2 || first > last)
            ADD_FAILURE() << "VORN_HELD_STICK_SEEDS wants FIRST-LAST, not " << range;
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
    return seeds;
}

struct Direction {
    const char* name;
    float horizontal, vertical;
};

constexpr float kDiagonal = 0.70710678f;
const Direction kDirections[] = {
    {"North", 0, 1},  {"NorthEast", kDiagonal, kDiagonal},   {"East", 1, 0},  {"SouthEast", kDiagonal, -kDiagonal},
    {"South", 0, -1}, {"SouthWest", -kDiagonal, -kDiagonal}, {"West", -1, 0}, {"NorthWest", -kDiagonal, kDiagonal},
};

// Every template LevelSettings lists, read from the file so a new level is played too.
std::vector<std::string> ListedLevels() {
    std::ifstream in(VORN_SOURCE_DIR "/assets/resources/LevelSettings.json");
    const nlohmann::json settings = nlohmann::json::parse(in);
    std::vector<std::string> paths;
    for (const auto& level : settings.at("levels")) paths.push_back(level.at("template"));
    return paths;
}

using HeldStickCase = std::tuple<std::string, int>;

// A shipped level in a bare level scene, started as the start button does, with the player's
// stick held one way from the first frame of the race, as the frame loop feeds it.
struct HeldStick : ::testing::TestWithParam<HeldStickCase> {
    std::unique_ptr<World> world;
    LevelManager* level = nullptr;

    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        RegisterGraphicsTypes();
        RegisterGameTypes();
    }
    void TearDown() override { JoystickAxes::Set(0, 0); }

    void Build(const std::string& templatePath, unsigned seed) {
        level = nullptr;
        world = std::make_unique<World>(VORN_SOURCE_DIR "/assets");
        Random::Seed(seed);
        auto course = world->Assets().LoadTemplate(templatePath);
        ASSERT_TRUE(course) << course.Error();
        auto settings = std::make_shared<LevelSettings>();
        settings->levels = {course.Value()};
        settings->nicknames = {"A", "B", "C", "D"};
        GameObject* o = world->CreateObject("LevelManager");
        o->SetActive(false);
        level = o->AddComponent<LevelManager>();
        level->levelSettings = settings;
        o->SetActive(true);
        world->Step(kFrame);
        level->StartLevel();
    }
};

}  // namespace

TEST_P(HeldStick, StaysOnTheCourseAndUpright) {
    const auto& [levelPath, direction] = GetParam();
    const Direction& stick = kDirections[direction];
    for (unsigned seed : Seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Build(levelPath, seed);
        ASSERT_NE(level, nullptr);
        Player* player = level->Player();
        ASSERT_NE(player, nullptr);
        const float startHeight = player->transform().position().y;
        float lowest = startHeight;
        bool knockedOverEarly = false;
        const int frames = static_cast<int>(std::lround(kHeldSeconds / kFrame));
        for (int frame = 0; frame < frames && level->RaceOutcome() == LevelManager::Outcome::None; ++frame) {
            JoystickAxes::Set(stick.horizontal, stick.vertical);
            world->Step(kFrame);
            lowest = std::min(lowest, player->transform().position().y);
            if (frame * kFrame < kFairStartSeconds && player->IsFallen()) knockedOverEarly = true;
        }
        Vec3 at = player->transform().position();
        EXPECT_EQ(level->RaceOutcome(), LevelManager::Outcome::None)
            << "the race was decided with the player at " << at.x << ", " << at.y << ", " << at.z;
        // A fall takes a while to reach the fall-out volume: the feet never drop below the ground.
        EXPECT_GT(lowest, startHeight - 0.5f)
            << "the player dropped below the course, now at " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_FALSE(knockedOverEarly) << "a rival knocked the player over in the first " << kFairStartSeconds << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HeldStick,
                         ::testing::Combine(::testing::ValuesIn(ListedLevels()), ::testing::Range(0, 8)),
                         [](const ::testing::TestParamInfo<HeldStickCase>& info) {
                             std::string level = std::get<0>(info.param);
                             return level.substr(level.rfind('/') + 1) + "_" +
                                    kDirections[std::get<1>(info.param)].name;
                         });
