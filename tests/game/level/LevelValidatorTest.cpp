#include "game/validation/LevelValidator.h"

#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/Island.h"
#include "tests/game/support/Course.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Vorn;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A missing file gives a stream with nothing to read, on which json::parse throws, so the test
// stops here instead of going on with an empty level.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The temporary stream is closed at the end of the statement, so the file is complete before
// anything reads it back.
void Write(const fs::path& file, const json& j) { std::ofstream(file) << j.dump(1); }

// Returns a reference into the tree, so edits through it change the level itself. An unknown name
// throws, which keeps a renamed object from turning a breakage into an edit of nothing.
json& Child(json& node, const std::string& name) {
    for (json& c : node["children"])
        if (c.value("name", "") == name) return c;
    throw std::runtime_error("no child " + name);
}

// A copy of the shipped assets listing only Level1, broken by each case in turn.
struct BrokenLevel : ::testing::Test {
    // The test's name is part of the path, so differently named tests do not share a copy.
    fs::path root = fs::temp_directory_path() /
                    ("vorn-levels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    static void SetUpTestSuite() {
        Engine::RegisterPhysicsTypes();
        Engine::RegisterNavTypes();
        Engine::RegisterGraphicsTypes();
        RegisterGameTypes();
    }
    // Also called by hand for every table entry, so it first deletes what the previous round left
    // behind.
    void SetUp() override {
        fs::remove_all(root);
        fs::copy(VORN_SOURCE_DIR "/assets", root, fs::copy_options::recursive);
        json settings = Read(root / "resources/LevelSettings.json");
        settings["levels"] = json::array({{{"template", "levels/Level1"}}});
        Write(root / "resources/LevelSettings.json", settings);
    }
    void TearDown() override { fs::remove_all(root); }

    // Points `node` at a copy of its prefab without the named child, for pieces a level cannot
    // take apart itself; the root keeps its name, which the prefab's own paths start with.
    void WithoutChild(json& node, const std::string& child, const std::string& copy) {
        json j = Read(root / (node["template"].get<std::string>() + ".json"));
        auto& children = j["children"];
        // Removes every child with that name. The result goes to a new file and only this node is
        // pointed at it, so other users of the prefab keep the whole one.
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const json& c) { return c.value("name", "") == child; }),
                       children.end());
        Write(root / ("prefabs/" + copy + ".json"), j);
        node["template"] = "prefabs/" + copy;
    }
};

struct Breakage {
    const char* name;
    std::function<void(BrokenLevel&, json& level)> breakIt;
    // Part of the message to look for, not necessarily the whole text.
    const char* problem;
};

const Breakage kBreakages[] = {
    {"no bridge",
     [](BrokenLevel&, json& l) {
         // The prefix test catches Bridge0, Bridge1 and so on; leaving one in place would still
         // give the island a bridge.
         auto& kids = Child(l, "Island1")["children"];
         kids.erase(std::remove_if(kids.begin(), kids.end(),
                                   [](const json& c) { return c.value("name", "").rfind("Bridge", 0) == 0; }),
                    kids.end());
     },
     "Level1: Island1 has no bridge"},
    {"island moved aside", [](BrokenLevel&, json& l) { Child(l, "Island2")["position"][0] = 40; },
     "Level1: Island1/Bridge0 does not end on Island2"},
    {"finish moved aside", [](BrokenLevel&, json& l) { Child(l, "Finish")["position"][0] = 60; },
     "Level1: Player1 cannot walk from its start to the finish"},
    {"no spawner", [](BrokenLevel& t, json& l) { t.WithoutChild(Child(l, "Island1"), "Spawner", "BareIsland"); },
     "Level1: Island1 has no block spawner"},
    {"bridge without a walkway",
     [](BrokenLevel& t, json& l) { t.WithoutChild(Child(Child(l, "Island0"), "Bridge1"), "Ramp", "RamplessBridge"); },
     "Level1: Island0/Bridge1 has no walkable way up its steps"},
    {"an island without kerbs",
     [](BrokenLevel&, json& l) {
         auto& kids = Child(l, "Island1")["children"];
         kids.erase(
             std::remove_if(kids.begin(), kids.end(), [](const json& c) { return c.value("name", "") == "Rails"; }),
             kids.end());
     },
     "Level1: Island1 west edge is open at z"},
    {"no fall-out volume",
     [](BrokenLevel&, json& l) {
         auto& kids = l["children"];
         kids.erase(
             std::remove_if(kids.begin(), kids.end(), [](const json& c) { return c.value("name", "") == "DieZone"; }),
             kids.end());
     },
     "Level1: has no fall-out volume"},
    {"fall-out volume above the course", [](BrokenLevel&, json& l) { Child(l, "DieZone")["position"][1] = 2; },
     "Level1: the fall-out volume does not lie under the whole course"},
    {"bot without an island",
     [](BrokenLevel&, json& l) { Child(l, "Bot0")["overrides"]["Bot"].erase("currentIsland"); },
     "Level1: Bot0 has no current island"},
    {"islands in a circle",
     [](BrokenLevel&, json& l) {
         Child(l, "Island2")["overrides"] = {{"Island", {{"nextIsland", "Level1/Island1"}}}};
     },
     "Level1: the islands lead round in a circle"},
};

}  // namespace

TEST(LevelValidator, ShippedLevelsHaveNoProblems) {
    // A plain TEST does not run the fixture's suite set-up, so the types are registered by an
    // explicit call.
    BrokenLevel::SetUpTestSuite();
    EXPECT_THAT(LevelValidator::ValidateListedLevels(VORN_SOURCE_DIR "/assets"), ::testing::IsEmpty());
}

TEST_F(BrokenLevel, UntouchedCopyPasses) {
    // The baseline for the table: the copied level has no problems of its own, so those found
    // later come from the edits.
    EXPECT_THAT(LevelValidator::ValidateListedLevels(root.string()), ::testing::IsEmpty());
}

TEST_F(BrokenLevel, EachFaultIsNamed) {
    for (const Breakage& b : kBreakages) {
        SCOPED_TRACE(b.name);
        // Restores an intact copy, so faults do not pile up from one entry to the next.
        SetUp();
        json level = Read(root / "levels/Level1.json");
        b.breakIt(*this, level);
        Write(root / "levels/Level1.json", level);
        auto problems = LevelValidator::ValidateListedLevels(root.string());
        // Other problems may appear beside the expected one, since a single edit can upset more
        // than one rule.
        EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr(b.problem)));
    }
}

TEST(LevelValidator, MissingSettingsAreAProblemNotACrash) {
    BrokenLevel::SetUpTestSuite();
    auto empty = fs::temp_directory_path() / "vorn-levels-none";
    fs::create_directories(empty);
    auto problems = LevelValidator::ValidateListedLevels(empty.string());
    // Deleted before the assertions, so a failing ASSERT that leaves the test early does not leave
    // the folder behind.
    fs::remove_all(empty);
    // Must stop the test on failure, as front() on an empty list is undefined.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems.front(), ::testing::StartsWith("LevelSettings: "));
}

namespace {

// Level1's theme, broken by each case in turn (the level itself for the last two): the problem
// starts with the level and its theme, and names the file's field.
struct ThemeBreakage {
    const char* name;
    std::function<void(json& theme, json& level)> breakIt;
    const char* problem;
    const char* level = "Level1: theme themes/Meadow: ";
};

json& Scenery(json& level) { return Child(level, "Scenery")["components"][0]; }

const ThemeBreakage kThemeBreakages[] = {
    {"sky channel above 1",
     [](json& t, json&) {
         t["skyTop"] = {0.4, 1.3, 0.9};
     },
     "resources/themes/Meadow.json: /skyTop: expected a colour with every channel in 0…1"},
    {"palette colour below 0",
     [](json& t, json&) {
         t["palette"][1]["color"] = {-0.1, 0.5, 0.5};
     },
     "Meadow.json: /palette/1/color: expected a colour with every channel in 0…1"},
    {"fog starting at the camera", [](json& t, json&) { t["fogStart"] = 0; },
     "Meadow.json: /fogStart: expected a distance in metres, more than 0"},
    {"fog ending before it starts", [](json& t, json&) { t["fogEnd"] = 59; },
     "Meadow.json: /fogEnd: expected a distance beyond fogStart (60 m)"},
    {"a field missing", [](json& t, json&) { t.erase("skyHorizon"); },
     "Meadow.json: /skyHorizon: expected a field 'skyHorizon' (it is missing)"},
    {"a field misspelt",
     [](json& t, json&) {
         t["fogColour"] = t["fogColor"];
         t.erase("fogColor");
     },
     "Meadow.json: /fogColour: expected no field 'fogColour'"},
    {"a paint without its colour", [](json& t, json&) { t["palette"][0].erase("color"); },
     "Meadow.json: /palette/0/color: expected a field 'color' (it is missing)"},
    {"a material that is not there", [](json& t, json&) { t["palette"][0]["material"] = "materials/Gras"; },
     "resources/materials/Gras.json: cannot be opened"},
    {"a material painted twice", [](json& t, json&) { t["palette"][2]["material"] = t["palette"][0]["material"]; },
     "Meadow.json: /palette/2: expected one colour per material, not a second for materials/Grass"},
    {"a theme name that is not there", [](json&, json& l) { Scenery(l)["theme"] = "themes/Meadw"; },
     "resources/themes/Meadw.json: cannot be opened", "Level1: theme themes/Meadw: "},
    {"no theme", [](json&, json& l) { Child(l, "Scenery").erase("components"); }, "has 0 themes, not one", "Level1: "},
};

}  // namespace

TEST_F(BrokenLevel, EachThemeFaultIsNamedWithItsLevelAndField) {
    for (const ThemeBreakage& b : kThemeBreakages) {
        SCOPED_TRACE(b.name);
        SetUp();
        json theme = Read(root / "resources/themes/Meadow.json");
        json level = Read(root / "levels/Level1.json");
        ASSERT_EQ(Scenery(level)["theme"], "themes/Meadow");
        ASSERT_EQ(theme["fogStart"], 60);
        b.breakIt(theme, level);
        Write(root / "resources/themes/Meadow.json", theme);
        Write(root / "levels/Level1.json", level);
        EXPECT_THAT(
            LevelValidator::ValidateListedLevels(root.string()),
            ::testing::Contains(::testing::AllOf(::testing::StartsWith(b.level), ::testing::HasSubstr(b.problem))));
    }
}

// The levels come round again after the last, so the last and the first are neighbours too.
TEST_F(BrokenLevel, NeighbouringLevelsInOneThemeAreNamed) {
    json settings = Read(root / "resources/LevelSettings.json");
    settings["levels"] = json::array(
        {{{"template", "levels/Level1"}}, {{"template", "levels/Level2"}}, {{"template", "levels/Level3"}}});
    Write(root / "resources/LevelSettings.json", settings);
    EXPECT_THAT(LevelValidator::ValidateListedLevels(root.string()), ::testing::IsEmpty());

    json level = Read(root / "levels/Level3.json");
    Scenery(level)["theme"] = "themes/Meadow";
    Write(root / "levels/Level3.json", level);
    EXPECT_THAT(LevelValidator::ValidateListedLevels(root.string()),
                ::testing::ElementsAre("Level3 and Level1 both wear themes/Meadow: neighbouring levels look alike"));
}

namespace {

// One or two 16 x 14 islands built in code, the second 10 m on across a flat bridge, with
// kerbs round them as a case lays them out; only the validator's open-edge problems are read.
class EdgeCourse : public Course {
public:
    struct Layout {
        bool bridge = false;
        bool bridgeKerbs = true;
        float kerbHeight = 0.6f;
        const char* missingEdge = "";  // of the first island
        float gapFrom = 0, gapTo = 0;  // a gap in the first island's north kerb
    };

    Engine::GameObject* Part(const std::string& name, Engine::Transform* parent, Vec3 centre, Vec3 size,
                             bool walkable = false) {
        Engine::GameObject* o = world.CreateObject(name, parent);
        o->transform().SetLocalPosition(centre);
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->size = size;
        box->walkable = walkable;
        return o;
    }

    // Kerbs along x from `from` to `to` at `z`, leaving out the stretches in `gaps`.
    void KerbAlongX(Engine::Transform* island, const Layout& l, float z, float from, float to,
                    std::vector<std::pair<float, float>> gaps) {
        gaps.emplace_back(to, to);
        for (auto [lo, hi] : gaps) {
            if (lo > from)
                Part("Kerb", island, {(from + lo) / 2, (l.kerbHeight - 0.3f) / 2, z},
                     {lo - from, l.kerbHeight + 0.3f, 0.2f});
            from = std::max(from, hi);
        }
    }

    Engine::GameObject* MakeIsland(Engine::GameObject* level, const std::string& name, float z, const Layout& l,
                                   bool first) {
        Engine::GameObject* island = world.CreateObject(name, &level->transform());
        island->transform().SetLocalPosition({0, 0, z});
        Engine::Transform* t = &island->transform();
        Part("Ground", t, {0, -0.5f, 0}, {16, 1, 14}, true);
        const std::string missing = first ? l.missingEdge : "";
        const float h = l.kerbHeight + 0.3f, y = (l.kerbHeight - 0.3f) / 2;
        if (missing != "west") Part("West", t, {-8.1f, y, 0}, {0.2f, h, 14.4f});
        if (missing != "east") Part("East", t, {8.1f, y, 0}, {0.2f, h, 14.4f});
        std::vector<std::pair<float, float>> opening;
        // The walkway, and its side kerbs if it has them.
        const float half = l.bridgeKerbs ? 1.5f : 1.3f;
        if (l.bridge) opening.emplace_back(-half, half);
        if (missing != "south")
            KerbAlongX(t, l, -7.1f, -8, 8, first ? std::vector<std::pair<float, float>>{} : opening);
        auto north = first ? opening : std::vector<std::pair<float, float>>{};
        if (first && l.gapTo > l.gapFrom) north.emplace_back(l.gapFrom, l.gapTo);
        std::sort(north.begin(), north.end());
        if (missing != "north") KerbAlongX(t, l, 7.1f, -8, 8, north);
        island->AddComponent<Island>();
        return island;
    }

    std::vector<std::string> OpenEdgesOf(const Layout& l) {
        Engine::GameObject* level = Inactive("Level");
        Engine::GameObject* first = MakeIsland(level, "Island0", 0, l, true);
        if (l.bridge) {
            MakeIsland(level, "Island1", 24, l, false);
            Engine::GameObject* bridge = world.CreateObject("Bridge0", &first->transform());
            bridge->transform().SetLocalPosition({0, 0, 7});
            Engine::Transform* b = &bridge->transform();
            Part("Ramp", b, {0, -0.1f, 5}, {2.6f, 0.2f, 10.8f}, true);
            if (l.bridgeKerbs)
                for (float x : {-1.4f, 1.4f})
                    Part("Kerb", b, {x, (l.kerbHeight - 0.3f) / 2, 5}, {0.2f, l.kerbHeight + 0.3f, 10});
            Steps(bridge, {0, 0, 7.5f}, {0, 0, 1}, 10);
            Engine::GameObject* end = world.CreateObject("End", b);
            end->transform().SetLocalPosition({0, 0, 10.8f});
            bridge->AddComponent<Bridge>()->bridgeEnd = end;
        }
        Store(level);
        std::vector<std::string> open;
        for (std::string& problem : LevelValidator::Validate(world, *level))
            if (problem.find(" is open") != std::string::npos) open.push_back(problem);
        return open;
    }
};

struct EdgeCase {
    const char* name;
    std::function<void(EdgeCourse::Layout&)> lay;
    std::vector<std::string> open;
};

struct OpenEdges : EdgeCourse, ::testing::WithParamInterface<EdgeCase> {};

using L = EdgeCourse::Layout;
const EdgeCase kEdgeCases[] = {
    {"KerbsAllRound", [](L&) {}, {}},
    {"NoNorthKerb", [](L& l) { l.missingEdge = "north"; }, {"Level: Island0 north edge is open at x -7.9 to 7.9"}},
    {"NoWestKerb", [](L& l) { l.missingEdge = "west"; }, {"Level: Island0 west edge is open at z -6.9 to 6.9"}},
    {"AGapARacerFitsThrough",
     [](L& l) { l.gapFrom = 1.9f, l.gapTo = 3.1f; },
     {"Level: Island0 north edge is open at x 2.0 to 3.0"}},
    {"KerbsARacerRidesOver",
     [](L& l) { l.kerbHeight = 0.3f; },
     {"Level: Island0 north edge is open at x -7.9 to 7.9", "Level: Island0 east edge is open at z -6.9 to 6.9",
      "Level: Island0 south edge is open at x -7.9 to 7.9", "Level: Island0 west edge is open at z -6.9 to 6.9"}},
    {"ABridgeOpening", [](L& l) { l.bridge = true; }, {}},
    {"ABridgeWithoutSideKerbs",
     [](L& l) {
         l.bridge = true;
         l.bridgeKerbs = false;
     },
     // Next to the islands their own kerbs close the sides.
     {"Level: Island0/Bridge0 west side is open at z 7.3 to 16.7",
      "Level: Island0/Bridge0 east side is open at z 7.3 to 16.7"}},
};

}  // namespace

TEST_P(OpenEdges, AreNamedByIslandAndEdge) {
    Layout layout;
    GetParam().lay(layout);
    EXPECT_THAT(OpenEdgesOf(layout), ::testing::UnorderedElementsAreArray(GetParam().open));
}

INSTANTIATE_TEST_SUITE_P(Courses, OpenEdges, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });
