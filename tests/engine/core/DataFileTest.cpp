#include "engine/core/Archive.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {
// Has one field of each kind the scenes need: a number, a reference to an object and a reference
// to a component. In the files both references are path strings; for partner, the Spinner on the
// object at that path is taken.
struct Spinner : Component {
    float speed = 1;
    Ref<GameObject> target;
    Ref<Spinner> partner;
    // The strings are the keys allowed in the file. A key that is not listed, such as 'sped', is
    // reported as an unknown field.
    void Serialize(Archive& a) override { a("speed", speed)("target", target)("partner", partner); }
};

// An integer and a list are enough to test range checks, type errors and array reading.
struct Tuning : Resource {
    int laps = 0;
    std::vector<std::string> names;
    void Serialize(Archive& a) override { a("laps", laps)("names", names); }
};

struct AssetFolder : ::testing::Test {
    // The fixture is built anew for each test, so the test's own name is available here and keeps
    // tests of one run out of each other's folders.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("vorn-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // The files pick types by these strings, so registration has to come before any load.
        TypeRegistry::RegisterComponent<Spinner>("Spinner");
        TypeRegistry::RegisterResource<Tuning>("Tuning");
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "resources");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // Replaces a file that already exists, which the case loops use to put one case after another
    // under the same name. The parent folder must exist; SetUp makes the three that are needed.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};
}  // namespace

TEST_F(AssetFolder, SceneWithRefsAndTemplateInstanceLoads) {
    // The target is written from the template's own root, "Wheel/Hub". It must still resolve in a
    // copy that has been renamed to W.
    Write("prefabs/Wheel.json",
          R"({"name": "Wheel", "components": [{"type": "Spinner", "speed": 2, "target": "Wheel/Hub"}],
                                    "children": [{"name": "Hub"}]})");
    // A refers to B, which comes later in the file, so references can be resolved only once all
    // objects exist. The override turns the template's speed of 2 into 9 and leaves its target
    // alone.
    Write("scenes/Main.json", R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "components": [{"type": "Spinner", "target": "B", "partner": "B"}]},
        {"name": "B", "components": [{"type": "Spinner", "speed": 5}],
         "children": [{"template": "prefabs/Wheel", "name": "W", "overrides": {"Spinner": {"speed": 9}}}]}]})");
    World world(root.string());
    ASSERT_TRUE(world.LoadScene("Main").Ok());
    // An Ok from LoadScene does not show that the content was valid, so the scene error is checked
    // as well.
    ASSERT_EQ(world.LastSceneError(), "");
    GameObject* a = world.FindObject("A");
    GameObject* b = world.FindObject("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(a->GetComponent<Spinner>()->target.Get(), b);
    EXPECT_EQ(a->GetComponent<Spinner>()->partner.Get(), b->GetComponent<Spinner>());
    // W is a child of B, yet it is found by its bare name.
    GameObject* w = world.FindObject("W");
    ASSERT_TRUE(w);
    auto* spinner = w->GetComponent<Spinner>();
    EXPECT_EQ(spinner->speed, 9);
    EXPECT_EQ(spinner->target.Get(), w->children().at(0).get()) << "ref inside the template follows the copy";
}

TEST_F(AssetFolder, BrokenFilesNameFileAndPlace) {
    struct Case {
        const char* scene;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "sped": 2}]}]})", "unknown field 'sped'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": "fast"}]}]})",
         "/objects/0/components/0/speed: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "a known component type, not 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "target": "Ghost"}]}]})",
         "an object at path 'Ghost'"},
        {R"({"objects": [{"name": "A", "children": [{"template": "prefabs/Missing"}]}]})",
         "Missing.json: cannot be opened"},
        {R"({"objects": [)", "not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "speed": 1e39}]}]})",
         "/objects/0/components/0/speed: expected a number of at most 1e6"},
        {R"({"objects": [{"name": "A", "name": "B"}]})", "/objects/0/name: expected each key once"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "active": true, "active": false}]}]})",
         "/objects/1/children/0/active: expected each key once"},
        {R"({"objects": [{"name": "A"}], "objects2": []})", "unknown key 'objects2'"},
        {R"({"objects": [{"name": "A", "children": [{"template": "../prefabs/Wheel"}]}]})",
         "/objects/0/children/0/template: expected a template path inside the asset folder, not '../prefabs/Wheel'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "target": {"template": "/etc/x"}}]}]})",
         "/objects/0/components/0/target/template: expected a template path inside the asset folder"},
    };
    for (const Case& c : cases) {
        Write("scenes/Broken.json", c.scene);
        World world(root.string());
        ASSERT_TRUE(world.LoadScene("Broken").Ok());
        EXPECT_NE(world.LastSceneError().find("Broken.json"), std::string::npos) << world.LastSceneError();
        EXPECT_NE(world.LastSceneError().find(c.expected), std::string::npos) << world.LastSceneError();
        EXPECT_EQ(world.FindObject("A"), nullptr) << "nothing of a broken scene goes live";
    }
}

// A request for a scene with no file leaves the old scene running; the error stays readable
// so whoever waits for the switch can stop instead of waiting for ever.
TEST_F(AssetFolder, MissingSceneIsASceneError) {
    Write("scenes/Main.json", R"({"objects": [{"name": "A"}]})");
    World world(root.string());
    ASSERT_TRUE(world.LoadScene("Main").Ok());
    EXPECT_FALSE(world.LoadScene("Nowhere", true).Ok());
    // Unlike broken content, a missing file fails the call and also leaves its message here.
    EXPECT_NE(world.LastSceneError().find("Scene 'Nowhere' couldn't be loaded"), std::string::npos);
    EXPECT_NE(world.FindObject("A"), nullptr);
    // The path leads back to the file that loaded above, so it is refused for its form and not
    // because nothing is there.
    EXPECT_FALSE(world.LoadScene("../scenes/Main").Ok()) << "scene names stay inside scenes/";
}

TEST_F(AssetFolder, ResourcesLoadOnceAndReportTypeErrors) {
    Write("resources/Race.json", R"({"type": "Tuning", "laps": 3, "names": ["a", "b"]})");
    // 1.5 must be refused for an integer field, not cut down to 1.
    Write("resources/Bad.json", R"({"type": "Tuning", "laps": 1.5})");
    World world(root.string());
    auto race = world.Assets().Get<Tuning>("Race");
    ASSERT_TRUE(race);
    EXPECT_EQ(race->laps, 3);
    EXPECT_EQ(race->names.size(), 2u);
    // Asking a second time must give the very same object, not an equal copy read from the file
    // again.
    EXPECT_EQ(race, world.Assets().Get<Tuning>("Race"));
    auto bad = world.Assets().LoadResource("Bad");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("laps: expected an integer"), std::string::npos) << bad.Error();
}

// An integer that does not fit its field would wrap on conversion (3000000000 read as a
// negative int); it is refused with the range the field holds.
TEST_F(AssetFolder, IntegersMustFitTheirField) {
    // The cases sit on either side of both int limits: 2147483647 passes and 2147483648 does not.
    // The last value is 2^64 - 1, which would turn into -1 if it were squeezed through a signed
    // 64-bit integer.
    struct Case {
        const char* laps;
        bool ok;
    } cases[] = {{"2147483647", true},  {"-2147483648", true},  {"2147483648", false},
                 {"3000000000", false}, {"-2147483649", false}, {"18446744073709551615", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.laps);
        // The number is pasted in as bare JSON text, so it reaches the parser exactly as written
        // in the table.
        Write("resources/Laps.json", std::string(R"({"type": "Tuning", "laps": )") + c.laps + "}");
        World world(root.string());
        auto laps = world.Assets().LoadResource("Laps");
        EXPECT_EQ(laps.Ok(), c.ok) << laps.Error();
        if (!c.ok) {
            EXPECT_NE(laps.Error().find("/laps: expected an integer from -2147483648 to 2147483647"), std::string::npos)
                << laps.Error();
        }
    }
}

TEST_F(AssetFolder, MediaFilesArePathsInsideTheFolderAndPassTheirCheck) {
    // A check is chosen by file extension. It returns the problem as text, or an empty string to
    // accept the file.
    AssetDatabase::RegisterFileCheck(".snd", [](const std::filesystem::path& file) -> std::string {
        std::ifstream in(file);
        std::string text;
        in >> text;
        return text == "sound" ? "" : "not a sound";
    });
    Write("good.snd", "sound");
    Write("bad.snd", "noise");
    World world(root.string());
    // "./good.snd" names a file that exists and passes its check, yet it is refused: the way a
    // path is written matters, not only where it leads. The other refusals cover a failed check, a
    // missing file, a step out of the folder and an absolute path.
    struct Case {
        const char* path;
        const char* expected;  // "" when accepted
    } cases[] = {
        {"good.snd", ""},
        {"bad.snd", "a readable file"},
        {"gone.snd", "an existing file"},
        {"../good.snd", "a path inside the asset folder"},
        {"/etc/passwd", "a path inside the asset folder"},
        {"./good.snd", "a path inside the asset folder"},
        {"picture.unchecked", ""},  // nothing registered reads it: only the path is checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem = world.Assets().CheckFile(c.path);
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
        }
    }
}

// Paths resolve as Transform::Find walks them (below a root, the first child of each name;
// roots of one name tried in turn), also among hundreds of siblings, which are looked up by
// an index rather than a walk.
TEST_F(AssetFolder, RefPathsFindTheFirstChildOfEachName) {
    std::string siblings;
    // The siblings P0 to P499 follow two children named Twin, so P499 has index 2 + 499 = 501.
    for (int i = 0; i < 500; ++i) siblings += R"(, {"name": "P)" + std::to_string(i) + R"("})";
    struct Case {
        const char* path;
        int root;  // -1: the path names no object
        // Child indices to follow from the root. "A/Only" lands in root 1, because the first A has
        // no such child. "A/Twin/Other" finds nothing: Other sits in the second Twin, and the walk
        // takes only the first. The trailing slash in "A/P499/" asks for a further child with no
        // name.
        std::vector<int> children;
    } cases[] = {
        {"A", 0, {}},       {"A/Twin", 0, {0}},       {"A/Twin/Leaf", 0, {0, 0}}, {"A/P499", 0, {501}},
        {"A/Only", 1, {0}}, {"A/Twin/Other", -1, {}}, {"A/Nobody", -1, {}},       {"A/P499/", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Write("scenes/Paths.json", R"({"objects": [
            {"name": "A", "children": [{"name": "Twin", "children": [{"name": "Leaf"}]},
                                       {"name": "Twin", "children": [{"name": "Other"}]})" +
                                       siblings + R"(]},
            {"name": "A", "children": [{"name": "Only"}]},
            {"name": "Holder", "components": [{"type": "Spinner", "target": ")" +
                                       std::string(c.path) + R"("}]}]})");
        World world(root.string());
        ASSERT_TRUE(world.LoadScene("Paths").Ok());
        // A path that leads nowhere breaks the whole scene, so there is no Holder to look at and
        // the case ends with the error check.
        if (c.root < 0) {
            EXPECT_NE(world.LastSceneError().find("expected an object at path"), std::string::npos)
                << world.LastSceneError();
            continue;
        }
        ASSERT_EQ(world.LastSceneError(), "");
        // The expected object is reached by index, so the check does not depend on the name lookup
        // under test.
        GameObject* expected = world.ActiveScene().roots().at(static_cast<std::size_t>(c.root)).get();
        for (int k : c.children) expected = expected->children().at(static_cast<std::size_t>(k)).get();
        EXPECT_EQ(world.FindObject("Holder")->GetComponent<Spinner>()->target.Get(), expected);
    }
}
