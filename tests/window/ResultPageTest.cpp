// The result pages in a real window under Xvfb, at the shapes a player meets: the page says why
// the race ended, the settled podium shows its winner large, and the camera never sees the
// inside of the finish's arch or columns on its way there. The player is steered by SDL events
// pushed into the window's queue; a bot's win comes through the finish's own trigger entry.
#include "Picture.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Frontend.h"
#include "app/ReplaySession.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/WorldText.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "framework/audio/AudioOutput.h"
#include "framework/core/Framework.h"
#include "game/RegisterAllTypes.h"
#include "game/blocks/Inventory.h"
#include "game/bots/Bot.h"
#include "game/bridges/Island.h"
#include "game/finish/Finish.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"
#include "game/racers/Player.h"
#include "tests/engine/platform/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

using namespace Engine;

namespace {

struct Shape {
    int width, height;
};

std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

class ResultPage : public ::testing::TestWithParam<Shape> {
protected:
    static void SetUpTestSuite() { Vorn::RegisterAllTypes(); }

    TempDir data;
    std::unique_ptr<World> world;
    Vorn::Options options;
    Vorn::ReplaySession replay;
    std::unique_ptr<Vorn::FrameLoop> loop;
    std::unique_ptr<Vorn::Frontend> frontend;
    bool loaded = false;
    int insideFrames = 0;  // frames whose camera stood in, or within its near plane of, a finish mesh
    std::string inside;

    void SetUp() override {
        Zarvik::Framework::Configure({data.Path()});
        Random::Seed(5);
        world = std::make_unique<World>(VORN_SOURCE_DIR "/assets");
        world->GetSystem<TweenSystem>();
        auto& ui = world->GetSystem<UiSystem>();
        world->GetSystem<RenderSystem>().SetUiSource([&ui](RenderFrame& f) { ui.AppendDrawList(f); });
        loop = std::make_unique<Vorn::FrameLoop>(*world, Input::Of(*world), replay, options, "InitScene");
        frontend = Vorn::Frontend::Windowed(*world, [&](const std::atomic<bool>&) {
            Zarvik::AudioOutput::Of(*world).SetDevice(AudioDevice::CreateSilent());
            loaded = world->LoadScene("InitScene").Ok();
        });
        ASSERT_NE(frontend, nullptr) << "no window under Xvfb";
        ASSERT_TRUE(loaded);
        ui.SetRenderer(&frontend->renderer());
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), GetParam().width, GetParam().height);
        for (int i = 0; i < 600 && !Level(); ++i) Frame();
        ASSERT_NE(Level(), nullptr) << world->LastSceneError();
        for (int i = 0; i < 120 && glm::ivec2(Screen::width, Screen::height) != Size(); ++i) Frame();
        ASSERT_EQ(glm::ivec2(Screen::width, Screen::height), Size());
        Seconds(1.5f);  // the start page is up
    }
    void TearDown() override {
        frontend.reset();
        loop.reset();
        world.reset();
        Zarvik::Framework::Shutdown();
    }

    static glm::ivec2 Size() { return {GetParam().width, GetParam().height}; }
    Vorn::LevelManager* Level() const { return Vorn::LevelManager::Instance(); }
    Vorn::Finish* Finish() const { return Level()->Finish(); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(frontend->BeginFrame());
            ASSERT_FALSE(loop->Step(1.0f / 60, frontend.get()));
            frontend->EndFrame();
            if (Level() && Level()->RaceOutcome() != Vorn::LevelManager::Outcome::None) CheckCameraOutside();
        }
    }
    void Seconds(float s) { Frame(static_cast<int>(std::lround(s * 60))); }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        Push(e);
    }
    void Hold(SDL_Scancode code, float seconds) {
        Key(code, true);
        Seconds(seconds);
        Key(code, false);
        Frame();
    }
    static void Mouse(bool down, Vec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        Push(e);
    }
    GameObject& Ui(const std::string& path) {
        return world->FindObject("UI")->transform().Find(path.c_str())->gameObject();
    }
    // An element's rectangle in window pixels, y down: {left, top, right, bottom}.
    glm::vec4 Box(const std::string& path) {
        world->GetSystem<UiSystem>().UpdateLayout();
        auto* rect = Ui(path).GetComponent<RectTransform>();
        Vec2 lo = rect->LocalToScreen(rect->rect().min), hi = rect->LocalToScreen(rect->rect().max);
        const float h = static_cast<float>(Screen::height);
        return {lo.x, h - hi.y, hi.x, h - lo.y};
    }
    void StartRace() {
        glm::vec4 b = Box("StartPage/StartButton");
        Vec2 at{(b.x + b.z) / 2, (b.y + b.w) / 2};
        Mouse(true, at);
        Frame();
        Mouse(false, at);
        Seconds(1);
        ASSERT_EQ(Level()->RaceOutcome(), Vorn::LevelManager::Outcome::None);
    }
    // Kerbs keep a walk on the course; for a fall, the first island's back one comes away.
    void OpenTheFirstIslandsBackEdge() {
        const Vec3 start = Level()->Player()->transform().position();
        Vorn::Island* first = nullptr;
        for (Vorn::Island* island : world->FindAll<Vorn::Island>())
            if (!first || glm::distance(island->transform().position(), start) <
                              glm::distance(first->transform().position(), start))
                first = island;
        ASSERT_NE(first, nullptr);
        Transform* rails = first->transform().Find("Rails");
        ASSERT_NE(rails, nullptr);
        for (std::size_t i = 0; i < rails->childCount(); ++i)
            if (rails->GetChild(i).gameObject().name().rfind("South", 0) == 0)
                rails->GetChild(i).gameObject().SetActive(false);
    }
    std::string TextOf(const std::string& path) { return Ui(path).GetComponent<Text>()->text; }
    bool Shown(const std::string& page) {
        GameObject& o = Ui(page);
        return o.activeInHierarchy() && o.GetComponent<CanvasGroup>()->alpha > 0.99f;
    }
    Picture Shot(const std::string& name) {
        std::filesystem::path folder =
            std::filesystem::path(VORN_BINARY_DIR) / "screenshots" / "result" / Name(GetParam());
        std::filesystem::create_directories(folder);
        std::string file = (folder / (name + ".png")).string();
        EXPECT_TRUE(frontend->Screenshot(file));
        Picture p;
        EXPECT_TRUE(p.Load(file)) << file;
        return p;
    }

    // The near plane's corners lie this far from the camera: nearer than that to a box's
    // surface, the picture can show the box's inside.
    static float NearReach(const Camera& camera) {
        const float t = std::tan(glm::radians(camera.VerticalFieldOfView()) * 0.5f);
        return camera.nearClip * std::sqrt(1 + t * t + t * t * Screen::Aspect() * Screen::Aspect());
    }
    void CheckCameraOutside() {
        const Camera* camera = Camera::Main();
        if (!camera || !Finish()) return;
        const Vec3 eye = camera->transform().position();
        const float reach = NearReach(*camera);
        for (MeshRenderer* mesh : Finish()->GetComponentsInChildren<MeshRenderer>()) {
            if (mesh->mesh != "Cube") continue;
            const Transform& t = mesh->transform();
            const Vec3 local = t.InverseTransformPoint(eye), scale = t.lossyScale();
            bool in = true;
            for (int axis = 0; axis < 3; ++axis)
                in = in && std::abs(local[axis]) * std::abs(scale[axis]) < 0.5f * std::abs(scale[axis]) + reach;
            if (in) {
                ++insideFrames;
                inside = mesh->gameObject().name() + " under " + t.parent()->gameObject().name();
            }
        }
    }

    // Rows from the top of the highest to the bottom of the lowest pixel of the racer's colour
    // in the middle of the picture above the result page's title: the winner's height there.
    int WinnerRows(const Picture& p, const Vorn::Character& winner, float titleTop) {
        const Color c = Level()->LevelSettings()->GetMaterialByType(winner.CollectableBlockType())->color;
        const unsigned char colour[3] = {static_cast<unsigned char>(c.r * 255), static_cast<unsigned char>(c.g * 255),
                                         static_cast<unsigned char>(c.b * 255)};
        const std::string family = HueFamily(colour);
        EXPECT_FALSE(family.empty()) << "the racer colours are saturated";
        int first = -1, last = -1;
        for (int y = 0; y < static_cast<int>(titleTop) && y < p.height; ++y) {
            int n = 0;
            for (int x = p.width * 3 / 10; x < p.width * 7 / 10; ++x) n += HueFamily(p.At(x, y)) == family;
            if (n >= 2) {
                if (first < 0) first = y;
                last = y;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    }

    // Once the columns have risen: the winner's figure fills an eighth of the screen's height,
    // measured on the picture and on the winner's bounds through the real camera; its name label
    // is on screen; the places below are named on the page.
    void ExpectSettledPodium(const std::string& page, const std::string& shot) {
        Seconds(3.5f);
        Vorn::Character* winner = Level()->Winner();
        ASSERT_NE(winner, nullptr);
        const Camera* camera = Camera::Main();
        const Vec3 feet = winner->transform().position();
        const float projected = camera->WorldToViewport(feet + Vec3(0, 1.7f, 0)).y - camera->WorldToViewport(feet).y;
        EXPECT_GE(projected, 1.0f / 8) << "the winner's bounds through the camera";
        const Picture p = Shot(shot);
        const int rows = WinnerRows(p, *winner, Box(page + "/Title").y);
        EXPECT_GE(rows * 8, p.height) << "the winner is " << rows << " of " << p.height << " rows (projected "
                                      << projected << ")";

        const Vec3 label = Finish()->nameLabels[0]->transform().position();
        const Vec3 at = camera->WorldToViewport(label);
        EXPECT_TRUE(at.z > 0 && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1)
            << "the winner's name label at " << at.x << ", " << at.y;
        EXPECT_EQ(Finish()->nameLabels[0]->text, Vorn::Character::NicknameOf(*winner));
        const std::string podium = TextOf(page + "/Podium");
        for (int place : {1, 2}) {
            const Vorn::Character* racer = Finish()->Podium()[place].Get();
            ASSERT_NE(racer, nullptr);
            const std::string name = Vorn::Character::NicknameOf(*racer);
            EXPECT_EQ(Finish()->nameLabels[place]->text, name);
            EXPECT_NE(podium.find(name), std::string::npos)
                << "place " << place + 1 << " named in \"" << podium << "\"";
        }
        EXPECT_EQ(insideFrames, 0) << "the camera stood inside " << inside;
    }
};

}  // namespace

TEST_P(ResultPage, AFallSaysSo) {
    OpenTheFirstIslandsBackEdge();
    StartRace();
    for (int i = 0; i < 10 * 60 && Level()->RaceOutcome() == Vorn::LevelManager::Outcome::None; ++i) {
        if (i == 0) Key(SDL_SCANCODE_S, true);  // backwards, off the first island's back edge
        Frame();
    }
    Key(SDL_SCANCODE_S, false);
    ASSERT_EQ(Level()->RaceOutcome(), Vorn::LevelManager::Outcome::Lost) << "the racer never fell";
    Seconds(1.5f);
    EXPECT_TRUE(Shown("LosePage"));
    EXPECT_EQ(TextOf("LosePage/Title"), "You lost");
    EXPECT_EQ(TextOf("LosePage/Reason"), "You fell off");
    EXPECT_EQ(TextOf("LosePage/Podium"), "") << "a fall has no podium";
    const Picture p = Shot("fell");
    const glm::vec4 reason = Box("LosePage/Reason");
    int edges = 0;
    for (int y = std::max(0, static_cast<int>(reason.y)); y < std::min(p.height, static_cast<int>(reason.w)); ++y)
        for (int x = std::max(0, static_cast<int>(reason.x)); x + 1 < std::min(p.width, static_cast<int>(reason.z));
             ++x) {
            const unsigned char *a = p.At(x, y), *b = p.At(x + 1, y);
            edges += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 150;
        }
    EXPECT_GT(edges, 100) << "the reason is drawn, not only set";
    EXPECT_LT(SkyShare(p, 0.0, 0.45), 0.75) << "the camera keeps the course in the picture after the fall";
    EXPECT_GT(Edges(p), 1500) << "the lose page's title, panel and button";
}

// The bots collect for a while, so the winner's column rises high and the lower places leave
// the shot; the leading bot then enters the finish volume.
TEST_P(ResultPage, ABotsWinNamesTheBotAndTheTallPodiumShowsItLarge) {
    StartRace();
    Seconds(12);
    Vorn::Bot* leader = nullptr;
    for (Vorn::Bot* bot : world->FindAll<Vorn::Bot>())
        if (!leader || bot->Inventory()->TotalCollectedBlocksCount() > leader->Inventory()->TotalCollectedBlocksCount())
            leader = bot;
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(Level()->RaceOutcome(), Vorn::LevelManager::Outcome::None);
    Finish()->OnTriggerEnter(*leader->GetComponent<Collider>());
    ASSERT_EQ(Level()->Winner(), leader);
    Frame();
    EXPECT_EQ(TextOf("LosePage/Title"), "You lost");
    EXPECT_EQ(TextOf("LosePage/Reason"), Vorn::Character::NicknameOf(*leader) + " won");
    EXPECT_FALSE(Vorn::Character::NicknameOf(*leader).empty());
    ExpectSettledPodium("LosePage", "bot-won");
    EXPECT_TRUE(Shown("LosePage"));
}

// The player walks over the first island picking up blocks, then crosses the finish.
TEST_P(ResultPage, APlayersWinNamesThePlayerAndShowsItLarge) {
    StartRace();
    Hold(SDL_SCANCODE_W, 1.2f);
    Vorn::Player* player = Level()->Player();
    Finish()->OnTriggerEnter(*player->GetComponent<Collider>());
    ASSERT_EQ(Level()->RaceOutcome(), Vorn::LevelManager::Outcome::Won);
    Frame();
    EXPECT_EQ(TextOf("WinPage/Reason"), Vorn::Character::NicknameOf(*player) + " won");
    EXPECT_EQ(Vorn::Character::NicknameOf(*player), "Player") << "the saved nickname of a fresh data folder";
    ExpectSettledPodium("WinPage", "won");
    EXPECT_TRUE(Shown("WinPage"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultPage, ::testing::Values(Shape{720, 1280}, Shape{1280, 720}, Shape{540, 960}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return "w" + Name(info.param); });
