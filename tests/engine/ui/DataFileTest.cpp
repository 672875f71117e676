/*
 * Loads a scene from JSON and checks that the events its controls name reach C++ methods
 * registered under the same strings. The fixture registers the types and methods and creates a
 * temporary project folder; a test then writes Menu.json there and loads it by name. Simulated
 * pointer, key and text input travels through the button, toggle and input field to Starter, which
 * records its calls in order. Two failures are covered as well: an unknown method name in the
 * file, and invoking a method on an object that cannot take it.
 */
#include "engine/core/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiActions.h"
#include "tests/engine/ui/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Starter : Component {
    std::vector<std::string> calls;
    void StartLevel() { calls.push_back("start"); }
    void SetSound(bool on) { calls.push_back(on ? "on" : "off"); }
    void Rename(const std::string& name) { calls.push_back("name " + name); }
};

struct UiScene : ::testing::Test {
    // Named after the running test, so tests do not share a folder even when run at the same time.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("vorn-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Registration has to come before LoadScene, which resolves the component types and method
        // names in the JSON through it.
        RegisterUiTypes();
        TypeRegistry::RegisterComponent<Starter>("Starter");
        UiActions::RegisterMethod("Starter.StartLevel", &Starter::StartLevel);
        UiActions::RegisterMethod("Starter.SetSound", &Starter::SetSound);
        UiActions::RegisterMethod("Starter.Rename", &Starter::Rename);
        std::filesystem::create_directories(root / "scenes");
        Screen::width = 720;
        Screen::height = 1280;
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // a scene load reads it.
    void Write(const std::string& name, const std::string& json) { std::ofstream(root / "scenes" / name) << json; }
};

// Builds the scene with the given method bound to the Start button. The returned pointer refers to
// a static string, so it holds good only until the next call.
const char* MenuScene(const char* method) {
    static std::string text;
    text = R"({"objects": [
      {"name": "Level", "components": [{"type": "Starter"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                        {"type": "CanvasScaler", "referenceResolution": [720, 1280]}],
       "children": [
         {"name": "Start", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [300, 100]},
           {"type": "Image", "sprite": "button"},
           {"type": "Button", "isDefault": true, "onClick": [{"target": "Level", "method": ")" +
           std::string(method) + R"("}]}]},
         {"name": "Sound", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, 200]}, {"type": "Image"},
           {"type": "Toggle", "onValueChanged": [{"target": "Level", "method": "Starter.SetSound"},
                                                 {"target": "Level", "method": "Starter.SetSound", "argument": true}]}]},
         {"name": "Name", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, 400]}, {"type": "Image"},
           {"type": "InputField", "onEndEdit": [{"target": "Level", "method": "Starter.Rename"}]}]}]}]})";
    return text.c_str();
}

}  // namespace

TEST_F(UiScene, ControlsCallRegisteredMethodsNamedInTheFile) {
    Write("Menu.json", MenuScene("Starter.StartLevel"));
    World world(root.string());
    ASSERT_TRUE(world.LoadScene("Menu").Ok());
    ASSERT_EQ(world.LastSceneError(), "");
    Input& input = Input::Of(world);
    // Press and release get a frame each. Window y runs downwards from the top, so a control at
    // canvas y -200 is clicked at 640 + 200 = 840.
    auto click = [&](Vec2 window) {
        input.SetMouseButton(true, window);
        world.Step(1.0f / 60);
        input.SetMouseButton(false, window);
        world.Step(1.0f / 60);
    };
    click({360, 840});  // Start
    // Start is marked isDefault, so Enter presses it without the pointer and yields the second
    // "start".
    input.SetKey(Key::Enter, true);
    world.Step(1.0f / 60);
    input.SetKey(Key::Enter, false);
    click({360, 440});  // Sound
    click({360, 240});  // Name: focus
    input.AddText("Ann");
    world.Step(1.0f / 60);
    click({10, 10});  // elsewhere: ends the edit
    auto* starter = world.FindObject("Level")->GetComponent<Starter>();
    // One click on the toggle gives two "on" entries: the first binding has no argument and gets
    // the toggle's new value, the second passes its fixed true.
    EXPECT_EQ(starter->calls, (std::vector<std::string>{"start", "start", "on", "on", "name Ann"}));
}

TEST_F(UiScene, UnknownMethodFailsTheLoadWithItsPlace) {
    Write("Menu.json", MenuScene("Starter.Sart"));
    LogCapture quiet;
    World world(root.string());
    auto load = world.LoadScene("Menu");
    // The problem may surface as a failed load or as the world's scene error, so whichever applies
    // is searched for the path and the bad name.
    std::string error = load.Ok() ? world.LastSceneError() : load.Error();
    EXPECT_NE(error.find("onClick/0/method"), std::string::npos) << error;
    EXPECT_NE(error.find("Starter.Sart"), std::string::npos) << error;
}

TEST_F(UiScene, MethodOnAnObjectWithoutTheComponentWarns) {
    World world;
    GameObject* o = world.CreateObject("Empty");
    LogCapture log;
    UiActions::Invoke("Starter.StartLevel", *o);
    // This object lacks Starter too, yet the missing bool must still be reported.
    UiActions::Invoke("Starter.SetSound", *o);  // no bool given
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Empty' has no Starter"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs a bool"));
}
