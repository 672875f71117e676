#include "RunVorn.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each case damages a copy of the shipped assets one way, as a bad install or a bad edit
// would. The game must stop at start with exit 3 and a message naming the file, the place in
// it and what was expected: never hang on an empty scene, abort, or play on without a file.
struct BrokenInstall {
    // Used in both the folder name and the generated test name, so it must be unique and made of
    // letters and digits.
    const char* name;
    std::function<void(const fs::path& assets)> damage;
    std::vector<std::string> expected;  // each must appear in what the run printed
};

// Replaces the whole content, and binary mode keeps the bytes as given. The temporary stream
// closes at the end of the statement, so the text is on file before the game starts.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Rewrites the file from the parsed document, so it stays valid JSON and only the edited value can
// be the cause of a refusal. Content that does not parse throws here, before the game is run.
void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json doc = json::parse(std::ifstream(file));
    edit(doc);
    Write(file, doc.dump(1));
}

// The file becomes a symlink to itself.
void Loop(const fs::path& file) {
    // The old file has to go first, since a link cannot be created over an existing name. The
    // link's target is the bare file name, which is resolved from the link's own folder and so
    // leads back to the link.
    fs::remove(file);
    fs::create_symlink(file.filename(), file);
}

// The first collider of a template with a box size.
void SetFirstBoxSize(json& node, const json& size) {
    if (node.is_object() && node.contains("size") && node.value("type", "") == "BoxCollider") {
        node["size"] = size;
        return;
    }
    if (node.is_structured())
        for (auto& child : node)
            if (child.is_structured()) SetFirstBoxSize(child, size);
}

const fs::path kSettings = "resources/ZarvikSettings.json";
const fs::path kLevels = "resources/LevelSettings.json";

const BrokenInstall kCases[] = {
    {"RootSettingsMissing",
     [](const fs::path& a) { fs::remove(a / kSettings); },
     {"ZarvikSettings.json: cannot be opened"}},
    {"RootSettingsNotJson",
     [](const fs::path& a) { Write(a / kSettings, "{\"type\": \"ZarvikSettings\","); },
     {"ZarvikSettings.json: not valid JSON"}},
    {"RootSettingsNull",
     [](const fs::path& a) { Write(a / kSettings, "null"); },
     {"ZarvikSettings.json: expected an object with a \"type\""}},
    {"RootSettingsUnknownField",
     [](const fs::path& a) { EditJson(a / kSettings, [](json& j) { j["optionalManagers"]["vibrate"] = true; }); },
     {"ZarvikSettings.json: /optionalManagers: unknown field 'vibrate'"}},
    {"RootSettingsNumberBeyondADouble",
     [](const fs::path& a) { Write(a / kSettings, R"({"type": "ZarvikSettings", "x": 1e400})"); },
     {"ZarvikSettings.json: not valid JSON"}},
    {"RootSettingsWrongType",
     [](const fs::path& a) {
         // The text "yes" is valid JSON but not a boolean, so the type of the field is what gets
         // refused.
         EditJson(a / kSettings, [](json& j) { j["optionalManagers"]["tapticEnabled"] = "yes"; });
     },
     {"ZarvikSettings.json: /optionalManagers/tapticEnabled: expected true or false"}},
    {"RootSettingsUnknownFirstScene",
     [](const fs::path& a) {
         EditJson(a / kSettings, [](json& j) { j["sceneManagement"]["firstSceneToLoad"] = "Menu"; });
     },
     {"ZarvikSettings.json: /sceneManagement/firstSceneToLoad: expected a scene name", "'Menu'"}},
    {"RootSettingsFirstSceneIsTheStartScene",
     [](const fs::path& a) {
         // Unlike 'Menu' above, this scene exists; it is refused for being the start scene itself.
         EditJson(a / kSettings, [](json& j) { j["sceneManagement"]["firstSceneToLoad"] = "InitScene"; });
     },
     {"/sceneManagement/firstSceneToLoad: expected a scene to open after the start scene"}},
    {"FirstSceneConditionNamesNoScene",
     [](const fs::path& a) {
         Write(a / "prefabs/LevelCycle.json",
               R"({"name": "LevelCycle", "components": [{"type": "FirstSceneLoadExampleCondition"}]})");
         EditJson(a / kSettings, [](json& j) {
             j["sceneManagement"]["firstSceneConditionEnabled"] = true;
             j["sceneManagement"]["firstSceneLoadCondition"] = {{"template", "prefabs/LevelCycle"}};
         });
     },
     {"ZarvikSettings.json: /sceneManagement/firstSceneLoadCondition: expected a condition that names a scene",
      "'Level_0' is not a SceneName value"}},
    {"RootSettingsDuplicateKey",
     [](const fs::path& a) {
         // Written as raw text because a parsed json object holds each key once and could not
         // carry the duplicate.
         Write(a / kSettings, R"({"type": "ZarvikSettings", "customPrefs": {}, "customPrefs": {}})");
     },
     {"ZarvikSettings.json: /customPrefs: expected each key once"}},
    {"RootSettingsSymlinkLoop",
     [](const fs::path& a) { Loop(a / kSettings); },
     {"ZarvikSettings.json", "symbolic links"}},
    {"TemplateOutsideTheAssetFolder",
     [](const fs::path& a) {
         EditJson(a / kSettings, [](json& j) {
             // The path climbs out of the asset folder and comes back into it, so the complaint
             // must be about leaving the folder, not about a missing template.
             j["initialization"]["serviceInitializers"][0]["template"] = "../assets/prefabs/AppInitializer";
         });
     },
     {"ZarvikSettings.json: /initialization/serviceInitializers/0/template",
      "inside the asset folder, not '../assets/prefabs/AppInitializer'"}},
    {"LevelSceneMissing",
     [](const fs::path& a) { fs::remove(a / "scenes/Level.json"); },
     {"/sceneManagement/firstSceneToLoad", "scenes/Level.json is missing"}},
    {"LevelSceneSymlinkLoop",
     [](const fs::path& a) { Loop(a / "scenes/Level.json"); },
     {"scenes/Level.json is missing or cannot be read"}},
    {"SceneWithUnknownTopLevelKey",
     [](const fs::path& a) { EditJson(a / "scenes/Level.json", [](json& j) { j["version"] = 2; }); },
     {"scenes/Level.json: unknown key 'version'"}},
    {"SceneWithDuplicateKey",
     [](const fs::path& a) {
         // The repeated key sits inside the first object, which checks that the message gives the
         // place of a nested duplicate and not just the file.
         Write(a / "scenes/InitScene.json",
               R"({"objects": [{"name": "A", "name": "B", "components": [{"type": "Initializer"}]}]})");
     },
     {"scenes/InitScene.json: /objects/0/name: expected each key once"}},
    {"NoLevels",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) { j["levels"] = json::array(); }); },
     {"LevelSettings.json: /levels: expected at least one level template"}},
    {"NullLevel",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) { j["levels"][1] = nullptr; }); },
     {"LevelSettings.json: /levels/1: expected a level template"}},
    {"LevelIsNotALevel",
     [](const fs::path& a) {
         // Block is an existing template, so the reference itself resolves; the level is refused
         // for what the template lacks.
         EditJson(a / kLevels, [](json& j) { j["levels"][0] = {{"template", "prefabs/Block"}}; });
     },
     {"LevelSettings.json: /levels/0: expected a level template with a Finish"}},
    {"PlayerTemplateWithoutPlayer",
     [](const fs::path& a) {
         // The damage is in the player's template, yet the message must point at /levels/0, the
         // level that needs a racer with this component.
         EditJson(a / "prefabs/Player.json", [](json& j) {
             auto& list = j["components"];
             for (auto it = list.begin(); it != list.end(); ++it)
                 if ((*it)["type"] == "Player") {
                     list.erase(it);
                     // Erasing invalidates the iterator, so the loop must end here.
                     break;
                 }
         });
     },
     {"LevelSettings.json: /levels/0: expected a level template with a racer carrying a Player component"}},
    {"RewardBeyondAnInt",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) { j["loseMoneyCount"] = 3000000000LL; }); },
     {"LevelSettings.json: /loseMoneyCount: expected an integer from -2147483648 to 2147483647"}},
    {"NegativeReward",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) { j["loseMoneyCount"] = -80; }); },
     {"LevelSettings.json: /loseMoneyCount: expected an amount of money, 0 or more"}},
    {"WinRewardMinimumAboveMaximum",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) { j["minWinMoneyCount"] = 1500; }); },
     {"LevelSettings.json: /maxWinMoneyCount: expected more than minWinMoneyCount (1500)"}},
    {"FewerNicknamesThanRacers",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) {
                                 // Two names are too few for the first level, whose racers need 4.
                                 j["nicknames"] = {"Brisk", "Quill"};
                             }); },
     {"LevelSettings.json: /nicknames: expected at least 4 names, one per racer of levels/0"}},
    {"ColliderOfAbsurdSize",
     [](const fs::path& a) { EditJson(a / "prefabs/Block.json", [](json& j) {
                                 // 1e23 still fits a double, so the file parses and the limit of
                                 // 10000 metres is what refuses it. The 1e400 used above does not
                                 // fit, and there the parsing itself fails.
                                 SetFirstBoxSize(j, {1e23, 1, 1});
                             }); },
     {"prefabs/Block.json: /components/", "/size: expected an array of 3 numbers, each a number of at most 1e6"}},
    {"SoundMissing",
     [](const fs::path& a) { fs::remove(a / "audio/win.ogg"); },
     {"ZarvikSettings.json: /sfxSettings/sfxClips/1/clips/0: expected an existing file", "audio/win.ogg"}},
    {"SoundBroken",
     [](const fs::path& a) { Write(a / "audio/collide_2.wav", "RIFF....WAVEjunk"); },
     {"/sfxSettings/sfxClips/3/clips/1: expected a readable file", "audio/collide_2.wav"}},
    {"SpriteMissing",
     [](const fs::path& a) { fs::remove(a / "sprites/coin.png"); },
     {"/sprite: expected an existing file", "sprites/coin.png"}},
    {"SpriteBroken",
     [](const fs::path& a) { Write(a / "sprites/panel.png", "\x89PNG not really"); },
     {"/sprite: expected a readable file", "sprites/panel.png", "not a PNG image"}},
    {"ToggleSpriteMissing",
     [](const fs::path& a) { fs::remove(a / "sprites/haptics_off.png"); },
     {"/offTogglSprite: expected an existing file", "sprites/haptics_off.png"}},
};

class BrokenInstallTest : public ::testing::TestWithParam<BrokenInstall> {
protected:
    void SetUp() override {
        // The case's own folder keeps its damage away from the shipped assets and from the copies
        // of other cases.
        _root = FreshFolder(std::string("install-") + GetParam().name);
        fs::copy(VORN_SOURCE_DIR "/assets", _root / "assets", fs::copy_options::recursive);
    }
    // Runs after a failed assertion too, so the copy is removed either way.
    void TearDown() override { fs::remove_all(_root); }

    fs::path _root;
};

}  // namespace

TEST_P(BrokenInstallTest, StopsAtStartNamingTheFileAndWhatWasExpected) {
    GetParam().damage(_root / "assets");
    // The 30 seconds turn a hang into kTimedOut, and the frame count ends a run that wrongly
    // starts to play. The data folder lies beside the copied assets, so both are removed together.
    VornRun run = RunVornWithin(30, "--headless --autoplay --frames 3000 --assets " + (_root / "assets").string() +
                                        " --data-dir " + (_root / "data").string());
    // Checked first and fatally, so that a hang is reported as a hang and not as a wrong exit
    // code.
    ASSERT_NE(run.exitCode, kTimedOut) << "still running after 30 s:\n" << run.output;
    EXPECT_EQ(run.exitCode, 3) << run.output;
    for (const std::string& text : GetParam().expected) EXPECT_NE(run.output.find(text), std::string::npos) << text;
    // A run that played prints a "races:" line, as the last test here relies on, so its absence
    // shows that the game stopped before racing.
    EXPECT_EQ(run.output.find("races:"), std::string::npos) << "the run should not have played:\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenInstallTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that cannot be opened is the player's to mend, not a broken install: the game says
// so and plays on in memory, as for any other save it cannot open.
TEST(BrokenInstall, SaveThatIsASymlinkLoopPlaysOnSayingSo) {
    auto data = FreshFolder("save-loop");
    // Loop also works where no save exists yet, because removing a missing path is not an error.
    Loop(data / "prefs.sqlite");
    VornRun run = RunVornWithin(30, "--headless --frames 10 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("prefs.sqlite: it is a symbolic link to prefs.sqlite, a loop of links"),
              std::string::npos)
        << run.output;
    // With exit code 0, the printed text is what tells the player that progress is not being kept.
    EXPECT_NE(run.output.find("saving: failed"), std::string::npos) << run.output;
    // The game must not clear the way for a new save by deleting or replacing the player's link.
    EXPECT_TRUE(fs::is_symlink(data / "prefs.sqlite")) << "the link is left as it was";
    fs::remove_all(data);
}

// The counterpart of the damaged cases: a game that refused every install with the right texts
// would pass those, but not this one.
TEST(BrokenInstall, ShippedAssetsStillStartAndRace) {
    auto data = FreshFolder("intact");
    VornRun run = RunVornWithin(60, "--headless --autoplay --races 1 --frames 20000 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("races: 1"), std::string::npos) << run.output;
    fs::remove_all(data);
}
