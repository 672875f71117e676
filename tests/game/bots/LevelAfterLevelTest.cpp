#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/TweenSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/blocks/Inventory.h"
#include "game/bots/Bot.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/Island.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"
#include "game/racers/Character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Vorn;

namespace {

struct CoursePair {
    std::string first, second;
};

void PrintTo(const CoursePair& pair, std::ostream* out) { *out << pair.first << " then " << pair.second; }

// Shipped courses played one after the other in one world, each in a level scene of its
// own, the way a win loads the next level.
struct CourseWorld {
    World world{VORN_SOURCE_DIR "/assets"};

    void RegisterCourse(const std::string& course) {
        world.RegisterSceneBuilder(course, [course](World& w) {
            auto levelTemplate = w.Assets().LoadTemplate("levels/" + course);
            if (!levelTemplate) return Status::Fail(levelTemplate.Error());
            auto settings = std::make_shared<LevelSettings>();
            settings->levels = {levelTemplate.Value()};
            settings->nicknames = {"A", "B", "C", "D"};
            GameObject* o = w.CreateObject("LevelManager");
            o->SetActive(false);
            o->AddComponent<LevelManager>()->levelSettings = settings;
            o->SetActive(true);
            return Status{};
        });
    }

    void Play(const std::string& course) {
        if (!world.SceneExists(course)) RegisterCourse(course);
        ASSERT_TRUE(world.LoadScene(course));
        ASSERT_TRUE(world.LastSceneError().empty()) << world.LastSceneError();
        world.Step(1.0f / 60);  // the bots' first frame builds the mesh
    }

    // The far ends of the bridges leaving the course's last island.
    std::vector<Vec3> LastBridgeEnds() {
        std::vector<Vec3> ends;
        for (Island* island : world.FindAll<Island>())
            if (!island->NextIsland())
                for (const Ref<Bridge>& bridge : island->Bridges()) ends.push_back(bridge->BridgeEnd()->position());
        return ends;
    }
};

struct LevelAfterLevel : ::testing::TestWithParam<CoursePair>, CourseWorld {
    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        RegisterGraphicsTypes();
        RegisterGameTypes();
    }
};

}  // namespace

// The second course's bots walk on a mesh of the second course: from where each stands there
// is a path to the end of every bridge off its last island.
TEST_P(LevelAfterLevel, EveryBotFindsAPathToTheLastBridgeEnd) {
    Random::Seed(5);
    Play(GetParam().first);
    for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60);
    Play(GetParam().second);

    const NavMesh& mesh = world.GetSystem<NavSystem>().Mesh();
    ASSERT_TRUE(mesh.IsBuilt());
    std::vector<Vec3> ends = LastBridgeEnds();
    ASSERT_FALSE(ends.empty());
    std::vector<Bot*> bots = world.FindAll<Bot>();
    ASSERT_EQ(bots.size(), 3u);
    for (Bot* bot : bots)
        for (Vec3 end : ends) {
            std::vector<Vec3> path = mesh.FindPath(bot->transform().position(), end);
            ASSERT_FALSE(path.empty()) << bot->gameObject().name() << " stands off the mesh";
            EXPECT_LT(glm::distance(path.back(), end), 1.0f)
                << bot->gameObject().name() << " gets no nearer than " << glm::distance(path.back(), end)
                << " to the bridge end at z " << end.z;
        }
}

// Where every racer stands and what it carries after `seconds` of a started race,
// and what the world's systems hold then.
struct RaceState {
    std::vector<Vec3> positions;
    std::vector<int> stacks;
    std::vector<std::size_t> held;  // routines, tweens, bodies, mesh polygons
};

RaceState Race(World& world, float seconds) {
    LevelManager* level = LevelManager::Instance();
    level->StartLevel();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) world.Step(1.0f / 60);
    RaceState state;
    for (const Ref<Character>& racer : level->Characters()) {
        state.positions.push_back(racer->transform().position());
        state.stacks.push_back(racer->Inventory()->blocksCount());
    }
    TweenSystem* tweens = world.FindSystem<TweenSystem>();
    state.held = {world.RunningRoutines(), tweens ? tweens->ActiveCount() : 0,
                  world.GetSystem<PhysicsSystem>().Physics().BodyCount(),
                  static_cast<std::size_t>(world.GetSystem<NavSystem>().Mesh().PolygonCount())};
    return state;
}

// The strongest form of a level leaving nothing behind: the same course from the same
// generator state plays to the same bits after two other races in the world as in a world
// of its own.
TEST_P(LevelAfterLevel, ARaceAfterOthersPlaysAsInAFreshWorld) {
    RaceState alone;
    {
        // Played first and gone before the long run starts: the level manager is one per process.
        CourseWorld fresh;
        Random::Seed(12);
        fresh.Play(GetParam().second);
        alone = Race(fresh.world, 30);
    }
    Random::Seed(11);
    Play(GetParam().first);
    Race(world, 25);
    Play(GetParam().first);
    Race(world, 10);
    Random::Seed(12);
    Play(GetParam().second);
    RaceState after = Race(world, 30);

    ASSERT_EQ(after.positions.size(), alone.positions.size());
    for (std::size_t i = 0; i < alone.positions.size(); ++i) {
        EXPECT_EQ(after.positions[i], alone.positions[i]) << "racer " << i;
        EXPECT_EQ(after.stacks[i], alone.stacks[i]) << "racer " << i;
    }
    EXPECT_EQ(after.held, alone.held);
}

INSTANTIATE_TEST_SUITE_P(Courses, LevelAfterLevel,
                         ::testing::Values(CoursePair{"Level1", "Level5"}, CoursePair{"Level1", "Level7"},
                                           CoursePair{"Level3", "Level1"}),
                         [](const auto& info) { return info.param.first + "Then" + info.param.second; });
