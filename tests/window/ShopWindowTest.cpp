// The shop in a real window under Xvfb, at a portrait and a landscape size: opened from the
// start page by the mouse, an item bought and worn, a dearer one picked and refused. The
// pictures it takes are the package's shop screenshots (packaging/update_screenshots.sh).
#include "Picture.h"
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
#include "engine/platform/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/audio/AudioOutput.h"
#include "framework/core/Framework.h"
#include "game/RegisterAllTypes.h"
#include "game/level/LevelManager.h"
#include "game/shop/CosmeticsCatalogue.h"
#include "game/shop/Wardrobe.h"
#include "tests/engine/platform/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using namespace Engine;

namespace {

struct Shape {
    const char* name;
    int width, height;
};

class ShopWindow : public ::testing::TestWithParam<Shape> {
protected:
    static void SetUpTestSuite() { Vorn::RegisterAllTypes(); }

    TempDir data;
    std::unique_ptr<World> world;
    Vorn::Options options;
    Vorn::ReplaySession replay;
    std::unique_ptr<Vorn::FrameLoop> loop;
    std::unique_ptr<Vorn::Frontend> frontend;
    bool loaded = false;

    void SetUp() override {
        Zarvik::Framework::Configure({data.Path()});
        Zarvik::Framework::Prefs().SetInt("Money", 5000);
        Random::Seed(3);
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
        for (int i = 0; i < 600 && !Vorn::LevelManager::Instance(); ++i) Frame();
        ASSERT_NE(Vorn::LevelManager::Instance(), nullptr) << world->LastSceneError();
        for (int i = 0; i < 120 && (Screen::width != GetParam().width || Screen::height != GetParam().height); ++i)
            Frame();
        ASSERT_EQ(Screen::width, GetParam().width);
        ASSERT_EQ(Screen::height, GetParam().height);
        Frame(90);  // the start page is up
    }
    void TearDown() override {
        frontend.reset();
        loop.reset();
        world.reset();
        Zarvik::Framework::Shutdown();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(frontend->BeginFrame());
            ASSERT_FALSE(loop->Step(1.0f / 60, frontend.get()));
            frontend->EndFrame();
        }
    }
    GameObject& Ui(const std::string& path) {
        return world->FindObject("UI")->transform().Find(path.c_str())->gameObject();
    }
    static void Mouse(bool down, Vec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A click on the element's centre, in window pixels (y down).
    void Click(const std::string& path) {
        world->GetSystem<UiSystem>().UpdateLayout();
        auto* rect = Ui(path).GetComponent<RectTransform>();
        Vec2 centre = rect->LocalToScreen(rect->rect().center());
        Vec2 at{centre.x, static_cast<float>(Screen::height) - centre.y};
        Mouse(true, at);
        Frame();
        Mouse(false, at);
        Frame(2);
    }
    std::string Tile(const char* id) {
        const auto& items = world->FindAll<Vorn::Wardrobe>().front()->Catalogue()->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].id == id) return "ShopPage/Grid/Tile" + std::to_string(i);
        return "";
    }
};

TEST_P(ShopWindow, BuysOneItemAndRefusesADearerOneSayingWhy) {
    Click("StartPage/ShopButton");
    Frame(30);
    ASSERT_TRUE(Ui("ShopPage").activeInHierarchy());
    Click(Tile("hat-top"));
    Click("ShopPage/ActionSlot/Action");
    EXPECT_EQ(Zarvik::Framework::Prefs().GetInt("Money"), 2000);
    Click(Tile("trail-comet"));
    // The coins count down and the "-3000" floats away on the real clock.
    for (int i = 0; i < 300 && Ui("Coins/Value").GetComponent<Text>()->text != "2000"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        Frame();
    }
    for (int i = 0; i < 90; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        Frame();
    }
    EXPECT_EQ(Ui("Coins/Value").GetComponent<Text>()->text, "2000");
    EXPECT_EQ(Ui("ShopPage/ActionSlot/Action/Label").GetComponent<Text>()->text, "Need 1500 more");

    const auto folder = std::filesystem::path(VORN_BINARY_DIR) / "screenshots" / "shop";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / (std::string(GetParam().name) + ".png")).string();
    ASSERT_TRUE(frontend->Screenshot(file));
    Picture shot;
    ASSERT_TRUE(shot.Load(file));
    EXPECT_EQ(shot.width, GetParam().width);
    EXPECT_EQ(shot.height, GetParam().height);
    // The refused button is red, and the worn hat's black shows on the racer's head.
    EXPECT_GT(shot.Near(199, 69, 61), shot.width * shot.height / 400) << "the red button";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopWindow,
                         ::testing::Values(Shape{"portrait", 720, 1280}, Shape{"landscape", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
