/*
 * Feeds the level validator the shipped assets, a copy of them with one fault at a time, and an
 * empty folder, and checks the problems it lists. The faults sit in a table of small edits on the
 * level's JSON, each paired with the message it must cause. For each entry the assets are copied
 * afresh, the level is read, broken and written back, and the validator is run on the result.
 */
#include "game/level/LevelValidator.h"

#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/RegisterGameTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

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
         // Island1 already leads to Island2, so sending Island2 back to Island1 closes the loop 1,
         // 2, 1.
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
