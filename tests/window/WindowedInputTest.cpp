// Input through a real window under Xvfb: SDL events pushed into the window's own queue go the
// way a player's would, through the frontend, the frame loop and the UI, into the racer.
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Frontend.h"
#include "app/ReplaySession.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Utf8.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "framework/audio/AudioOutput.h"
#include "framework/core/Framework.h"
#include "framework/data/DataManager.h"
#include "game/RegisterAllTypes.h"
#include "game/level/LevelManager.h"
#include "game/racers/NicknameView.h"
#include "game/racers/Player.h"
#include "tests/engine/platform/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct WindowedGame : ::testing::Test {
    static void SetUpTestSuite() { Vorn::RegisterAllTypes(); }

    TempDir data;
    std::unique_ptr<World> world;
    Vorn::Options options;
    Vorn::ReplaySession replay;
    std::unique_ptr<Vorn::FrameLoop> loop;
    std::unique_ptr<Vorn::Frontend> frontend;
    bool loaded = false;

    void SetUp() override {
        // The framework is pointed at this test's own temporary folder before the world is
        // created.
        Zarvik::Framework::Configure({data.Path()});
        Random::Seed(5);
        world = std::make_unique<World>(VORN_SOURCE_DIR "/assets");
        world->GetSystem<TweenSystem>();
        auto& ui = world->GetSystem<UiSystem>();
        world->GetSystem<RenderSystem>().SetUiSource([&ui](RenderFrame& f) { ui.AppendDrawList(f); });
        loop = std::make_unique<Vorn::FrameLoop>(*world, Input::Of(*world), replay, options, "InitScene");
        // The loading work is handed over as a callback, which with a window runs on a loading
        // thread while the window opens. That is why loaded is read only after Windowed has
        // returned. The silent audio device goes in before the scene loads.
        frontend = Vorn::Frontend::Windowed(*world, [&](const std::atomic<bool>&) {
            Zarvik::AudioOutput::Of(*world).SetDevice(AudioDevice::CreateSilent());
            loaded = world->LoadScene("InitScene").Ok();
        });
        ASSERT_NE(frontend, nullptr) << "no window under Xvfb";
        ASSERT_TRUE(loaded);
        ui.SetRenderer(&frontend->renderer());
        // The level appears some frames after InitScene loads. The wait is capped at 600 frames,
        // 10 s of game time, and a level that never comes is reported with the scene error.
        for (int i = 0; i < 600 && !Level(); ++i) Frame();
        ASSERT_NE(Level(), nullptr) << world->LastSceneError();
        Seconds(1.5f);  // the start page is up and the racers stand on the island
    }
    void TearDown() override {
        // The frontend and the loop were both built on the world, so they must go before it; the
        // framework is shut down last, undoing Configure.
        frontend.reset();
        loop.reset();
        world.reset();
        Zarvik::Framework::Shutdown();
    }

    // Null until a level has loaded. Racer and StartRace use the result unchecked, so they may be
    // called only once SetUp has succeeded.
    Vorn::LevelManager* Level() const { return Vorn::LevelManager::Instance(); }
    Vec3 Racer() const { return Level()->Player()->transform().position(); }
    // Horizontal distance only: height is left out, so a racer settling onto the ground does not
    // count as having walked.
    static float Apart(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
    Input& input() { return Input::Of(*world); }

    // One frame of the app's own loop on the fixed 1/60 s.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // A failed ASSERT returns from this helper only, not from the test that called it.
            // Step has to return false, so a loop that asks to end counts as a failure.
            ASSERT_TRUE(frontend->BeginFrame());
            ASSERT_FALSE(loop->Step(1.0f / 60, frontend.get()));
            frontend->EndFrame();
        }
    }
    // Rounding instead of truncating keeps a product that lands just under a whole number from
    // losing a frame: 1.5 s is 90 frames and 0.1 s is 6.
    void Seconds(float s) { Frame(static_cast<int>(std::lround(s * 60))); }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Scancode code, bool down, std::uint16_t mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        Push(e);
    }
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Frame();
        Key(code, false);
        Frame();
    }
    // Ctrl held, as SDL reports it: the Ctrl key's own events, then the key's with the modifier set.
    void CtrlTap(SDL_Scancode code) {
        Key(SDL_SCANCODE_LCTRL, true, KMOD_LCTRL);
        Frame();
        Key(code, true, KMOD_LCTRL);
        Frame();
        Key(code, false, KMOD_LCTRL);
        Key(SDL_SCANCODE_LCTRL, false);
        Frame();
    }
    void Type(const char* utf8) {
        Text(utf8);
        Frame();
    }
    static void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        Push(e);
    }
    // Window pixels; the Xvfb window is not scaled, so they are the drawable's too.
    static void Mouse(bool down, Vec2 at, std::uint8_t clicks = 1) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        Push(e);
    }
    void Finger(std::uint32_t type, SDL_FingerID finger, Vec2 at) {
        glm::ivec2 size = frontend->window()->WindowSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / static_cast<float>(size.x);
        e.tfinger.y = at.y / static_cast<float>(size.y);
        e.tfinger.pressure = 1;
        Push(e);
    }
    // The centre of a UI element, in window pixels.
    Vec2 Centre(const std::string& path) {
        world->GetSystem<UiSystem>().UpdateLayout();
        auto* rect =
            world->FindObject("UI")->transform().Find(path.c_str())->gameObject().GetComponent<RectTransform>();
        Vec2 ui = rect->LocalToScreen(rect->rect().center());
        return {ui.x, static_cast<float>(Screen::height) - ui.y};
    }
    void ClickAt(Vec2 at, std::uint8_t clicks = 1) {
        Mouse(true, at, clicks);
        Frame();
        Mouse(false, at, clicks);
        Frame();
    }
    void Click(const std::string& path) { ClickAt(Centre(path)); }
    RectTransform* Rect(const std::string& path) {
        return world->FindObject("UI")->transform().Find(path.c_str())->gameObject().GetComponent<RectTransform>();
    }
    InputField* Nickname() { return Rect("StartPage/Nickname")->GetComponent<InputField>(); }
    // Window pixels of the boundary after `codepoints` code points of the nickname's centred
    // text, measured as the UI measures it.
    Vec2 NicknameBoundary(std::size_t codepoints) {
        auto& ui = world->GetSystem<UiSystem>();
        ui.UpdateLayout();
        RectTransform* rect = Rect("StartPage/Nickname/Text");
        auto* text = rect->GetComponent<Engine::Text>();
        std::size_t bytes = 0;
        for (std::size_t n = 0; n < codepoints && bytes < text->text.size(); ++n) NextCodepoint(text->text, bytes);
        float full = ui.MeasureText(text->text, text->fontSize, text->bold).x;
        float part = ui.MeasureText(text->text.substr(0, bytes), text->fontSize, text->bold).x;
        Vec2 at = rect->LocalToScreen({rect->rect().center().x - full * 0.5f + part, rect->rect().center().y});
        return {at.x + 1, static_cast<float>(Screen::height) - at.y};
    }
    void Commit() {
        Tap(SDL_SCANCODE_RETURN);
        ASSERT_FALSE(Nickname()->isFocused());
    }
    std::string SavedNickname() const { return Zarvik::DataManager::Instance()->DataContainer().Nickname(); }
    void StartRace() {
        bool started = false;
        Level()->OnLevelStarted.Add([&started] { started = true; });
        Click("StartPage/StartButton");
        ASSERT_TRUE(started);
    }
    Vec2 Stick() const { return Input::Of(*world).Joystick(); }

    // The pixels inside the element (r, g, b), in a screenshot kept under build/screenshots/input.
    std::vector<glm::ivec3> Pixels(const std::string& path, const std::string& shot) {
        std::filesystem::path folder = std::filesystem::path(VORN_BINARY_DIR) / "screenshots" / "input";
        std::filesystem::create_directories(folder);
        std::string file = (folder / (shot + ".png")).string();
        EXPECT_TRUE(frontend->Screenshot(file));
        int w = 0, h = 0, channels = 0;
        unsigned char* rgb = stbi_load(file.c_str(), &w, &h, &channels, 3);
        if (!rgb) return {};
        auto* rect =
            world->FindObject("UI")->transform().Find(path.c_str())->gameObject().GetComponent<RectTransform>();
        Vec2 lo = rect->LocalToScreen(rect->rect().min), hi = rect->LocalToScreen(rect->rect().max);
        std::vector<glm::ivec3> out;
        for (int y = static_cast<int>(h - hi.y); y < static_cast<int>(h - lo.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const unsigned char* p = rgb + (static_cast<std::size_t>(y) * w + x) * 3;
                out.push_back({p[0], p[1], p[2]});
            }
        stbi_image_free(rgb);
        return out;
    }
    // Pixels of the focus underline's amber inside the element.
    int AmberPixels(const std::string& path, const std::string& shot) {
        int count = 0;
        for (glm::ivec3 p : Pixels(path, shot)) count += p.r > 200 && p.g > 150 && p.g < 230 && p.b < 110;
        return count;
    }
    // Pixels of the element that turned clearly bluer from one picture to the next: the
    // selection behind the text (the sky behind the panel is blue already).
    static int TurnedBlue(const std::vector<glm::ivec3>& before, const std::vector<glm::ivec3>& after) {
        int count = 0;
        for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
            count += (after[i].b - after[i].r) - (before[i].b - before[i].r) > 40;
        return count;
    }
};

}  // namespace

TEST_F(WindowedGame, KeysOnTheStartPageAndTypingLeaveTheRacerAndADragJustAfterStartMovesIt) {
    Vec3 before = Racer();
    Key(SDL_SCANCODE_W, true);
    Seconds(1);
    Key(SDL_SCANCODE_W, false);
    Frame();
    EXPECT_LT(Apart(Racer(), before), 0.05f) << "W held on the start page walked the racer";

    Click("StartPage/Nickname");
    InputField* field = Nickname();
    ASSERT_TRUE(field->isFocused());
    Tap(SDL_SCANCODE_END);
    EXPECT_GT(AmberPixels("StartPage/Nickname", "nickname-focused"), 500) << "the focused field is highlighted";
    for (auto [code, letter] : {std::pair{SDL_SCANCODE_W, "w"},
                                {SDL_SCANCODE_A, "a"},
                                {SDL_SCANCODE_S, "s"},
                                {SDL_SCANCODE_D, "d"},
                                {SDL_SCANCODE_W, "ő"}}) {
        Key(code, true);
        Text(letter);
        Frame(10);
        Key(code, false);
        Frame();
    }
    EXPECT_EQ(field->text(), "Playerwasdő");
    EXPECT_LT(Apart(Racer(), before), 0.05f) << "letters typed into the nickname walked the racer";
    Key(SDL_SCANCODE_RETURN, true);
    Frame();
    Key(SDL_SCANCODE_RETURN, false);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(AmberPixels("StartPage/Nickname", "nickname-committed"), 0);
    EXPECT_EQ(Zarvik::DataManager::Instance()->DataContainer().Nickname(), "Playerwasdő");
    EXPECT_EQ(Level()->Player()->Nickname()->Nickname(), "Playerwasdő");

    StartRace();
    Seconds(0.1f);
    Vec2 down{360, 1000};
    Finger(SDL_FINGERDOWN, 11, down);
    for (int i = 1; i <= 10; ++i) {
        Finger(SDL_FINGERMOTION, 11, down + Vec2(0, -10.0f * i));
        Frame();
    }
    Seconds(0.8f);  // the gameplay page has faded in; the finger never lifted
    EXPECT_GT(Stick().y, 0.5f) << "the drag begun during the fade steers";
    EXPECT_GT(Apart(Racer(), before), 0.4f) << "and the racer runs";
    Finger(SDL_FINGERUP, 11, down + Vec2(0, -100));
    Frame();
    EXPECT_EQ(Stick(), Vec2(0, 0));
}

// Run on a portrait and on a landscape X screen (the canvas drawn at 0.75 there): clicks land
// on the boundary they were aimed at, and the selection is drawn.
TEST_F(WindowedGame, TheNicknameEditsLikeAnyTextField) {
    ASSERT_EQ(Nickname()->text(), "Player");
    ClickAt(NicknameBoundary(3));
    ASSERT_TRUE(Nickname()->isFocused());
    Type("Zed");
    Commit();
    EXPECT_EQ(SavedNickname(), "PlaZedyer") << "typed where the click landed, not at the end";

    ClickAt(NicknameBoundary(2));
    std::vector<glm::ivec3> unselected = Pixels("StartPage/Nickname", "nickname-caret");
    CtrlTap(SDL_SCANCODE_A);
    const float scale = Screen::width > Screen::height ? 0.75f : 1.0f;  // the canvas on a landscape screen
    EXPECT_GT(TurnedBlue(unselected, Pixels("StartPage/Nickname", "nickname-selected")), 3000 * scale * scale)
        << "the selection is shown behind the whole name";
    Type("Zed");
    Commit();
    EXPECT_EQ(SavedNickname(), "Zed") << "Ctrl+A then typing replaced it all";

    ClickAt(NicknameBoundary(1));
    ClickAt(NicknameBoundary(1), 2);
    Type("Ada");
    Commit();
    EXPECT_EQ(SavedNickname(), "Ada") << "a double click then typing replaced it all";

    ClickAt(NicknameBoundary(2));
    Tap(SDL_SCANCODE_HOME);
    Type("X");
    Tap(SDL_SCANCODE_END);
    Type("ő!");
    Commit();
    EXPECT_EQ(SavedNickname(), "XAdaő!");
    EXPECT_EQ(Level()->Player()->Nickname()->Nickname(), "XAdaő!");
}

TEST_F(WindowedGame, TheFirstFingerOwnsTheJoystick) {
    StartRace();
    Seconds(1);
    Vec2 first{300, 1000};
    Finger(SDL_FINGERDOWN, 1, first);
    Frame();
    Finger(SDL_FINGERMOTION, 1, first + Vec2(0, -90));
    Frame(2);
    Vec2 steering = Stick();
    // Window y grows downwards, so dragging by -90 is a push upwards and gives a positive stick y.
    ASSERT_GT(steering.y, 0.5f);

    Finger(SDL_FINGERDOWN, 2, {600, 1100});  // inside the joystick's zone too
    Frame();
    Finger(SDL_FINGERMOTION, 2, {500, 1200});
    Frame(2);
    // Exact equality is intended: the first finger has not moved, so the stick must not change at
    // all.
    EXPECT_EQ(Stick(), steering) << "a second finger took the joystick over";
    Finger(SDL_FINGERUP, 2, {500, 1200});
    Frame(2);
    EXPECT_EQ(Stick(), steering) << "lifting the second finger broke the drag";

    Finger(SDL_FINGERMOTION, 1, first + Vec2(90, 0));
    Frame(2);
    EXPECT_GT(Stick().x, 0.5f) << "the first finger still steers";

    Finger(SDL_FINGERMOTION, 1, {-40, 1290});  // off the window's lower left corner
    Frame();
    Finger(SDL_FINGERUP, 1, {-40, 1290});
    Frame();
    EXPECT_EQ(Stick(), Vec2(0, 0)) << "a finger lifted outside the window ends the drag";
    // The release must clear the held pointer as well as the stick, although its position lies
    // outside the window.
    EXPECT_FALSE(input().PointerHeld());

    Finger(SDL_FINGERDOWN, 3, first);  // and the next finger down takes the joystick afresh
    Frame();
    Finger(SDL_FINGERMOTION, 3, first + Vec2(-90, 0));
    Frame(2);
    EXPECT_LT(Stick().x, -0.5f);
    Finger(SDL_FINGERUP, 3, first + Vec2(-90, 0));
    Frame();
}

// Run on a portrait and on a landscape X screen: the window takes the screen's shape, and
// the UI follows a resize and fullscreen.
TEST_F(WindowedGame, TheWindowTakesTheDisplaysShapeAndTheUiFollowsItsSize) {
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    glm::ivec2 size = frontend->window()->DrawableSize();
    // The window has to be strictly wider than tall exactly when the display is at least as wide
    // as tall, so a square display counts as landscape.
    EXPECT_EQ(size.x > size.y, display.w >= display.h)
        << size.x << "x" << size.y << " on " << display.w << "x" << display.h;
    EXPECT_EQ(glm::ivec2(Screen::width, Screen::height), size);

    // The raw SDL window is needed to resize it from outside; it is the one whose GL context is
    // current on this thread.
    auto* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // A 720x1280 window becomes 960x540, which turns portrait into landscape.
    glm::ivec2 other{size.y * 3 / 4, size.x * 3 / 4};  // the other shape, smaller
    SDL_SetWindowSize(window, other.x, other.y);
    // A resize takes effect through the window system some frames later, so the loop polls for up
    // to 120 frames and the check after it reports a timeout.
    for (int i = 0; i < 120 && glm::ivec2(Screen::width, Screen::height) != other; ++i) Frame();
    EXPECT_EQ(glm::ivec2(Screen::width, Screen::height), other);
    Frame();
    Vec2 button = Centre("StartPage/StartButton");
    EXPECT_NEAR(button.x, other.x / 2.0f, 1) << "the start button re-centred for the new width";
    EXPECT_LT(button.y, static_cast<float>(other.y)) << "and stays on screen";

    Key(SDL_SCANCODE_F11, true);
    Frame();
    Key(SDL_SCANCODE_F11, false);
    // Fullscreen also arrives with a delay. The UI must then be laid out for the full display
    // size, with the button centred again.
    for (int i = 0; i < 120 && Screen::width != display.w; ++i) Frame();
    EXPECT_TRUE(frontend->window()->IsFullscreen());
    EXPECT_EQ(glm::ivec2(Screen::width, Screen::height), glm::ivec2(display.w, display.h));
    EXPECT_NEAR(Centre("StartPage/StartButton").x, display.w / 2.0f, 1);
}
