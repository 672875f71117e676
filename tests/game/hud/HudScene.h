#pragma once

#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Framework.h"
#include "framework/data/DataManager.h"
#include "game/RegisterAllTypes.h"
#include "game/hud/UIManager.h"
#include "game/level/LevelManager.h"
#include "integration/JsonLinesAnalyticsService.h"
#include "integration/OutsideServices.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The shipped start-up and Level scene on the virtual clock, saved values in a fresh folder,
// a 720 × 1280 portrait screen, and the pointer and keys fed through the real Input.
struct HudScene : ::testing::Test, Engine::Test::SceneFixture {
    static void SetUpTestSuite() { Vorn::RegisterAllTypes(); }

    HudScene() {
        Engine::Screen::width = 720;
        Engine::Screen::height = 1280;
    }
    ~HudScene() override {
        world.reset();
        Zarvik::Framework::Shutdown();
    }

    // Starts the game as the app does; `beforeLevel` may set saved values first.
    void Launch(const std::function<void(Zarvik::DataContainer&)>& beforeLevel = {}) {
        world.reset();
        Zarvik::Framework::Configure({data.Path()});
        Orvel::OutsideServices::SetAnalytics(
            std::make_unique<Orvel::JsonLinesAnalyticsService>(data / Orvel::JsonLinesAnalyticsService::FileName));
        world = std::make_unique<Engine::World>(VORN_SOURCE_DIR "/assets");
        world->GetSystem<Engine::TweenSystem>();
        world->GetSystem<Engine::UiSystem>();
        auto load = world->LoadScene("InitScene");
        ASSERT_TRUE(load.Ok()) << load.Error();
        if (beforeLevel) beforeLevel(Data());
        WaitForNewLevel();
    }

    // Steps until a level other than the current one is up and past its first frame.
    void WaitForNewLevel() {
        Vorn::LevelManager* old = Vorn::LevelManager::Instance();
        for (int i = 0; i < 600 && (!Level() || Level() == old); ++i) Frames();
        ASSERT_NE(Level(), nullptr) << world->LastSceneError();
        ASSERT_NE(Level(), old);
        ASSERT_EQ(world->LastSceneError(), "");
        Frames();
    }

    Vorn::LevelManager* Level() const { return Vorn::LevelManager::Instance(); }
    Vorn::UIManager* Ui() const { return Level() ? Level()->UI() : nullptr; }
    Zarvik::DataContainer& Data() const { return Zarvik::DataManager::Instance()->DataContainer(); }
    Engine::Input& input() { return Engine::Input::Of(*world); }

    Engine::World& SteppedWorld() override { return *world; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    // Under the canvas, by path, active or not.
    Engine::GameObject* Find(const std::string& path) const {
        Engine::Transform* t = world->FindObject("UI")->transform().Find(path.c_str());
        return t ? &t->gameObject() : nullptr;
    }
    template <class T> T* Get(const std::string& path) const {
        Engine::GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& path) const { return Get<Engine::Text>(path)->text; }
    bool Shown(const std::string& page) const { return Find(page)->activeInHierarchy(); }

    // A press and release on the element's centre, as the window reports them.
    void Click(const std::string& path) {
        world->GetSystem<Engine::UiSystem>().UpdateLayout();
        auto* rect = Get<Engine::RectTransform>(path);
        ASSERT_NE(rect, nullptr) << path;
        Engine::Vec2 ui = rect->LocalToScreen(rect->rect().center());
        Engine::Vec2 window{ui.x, static_cast<float>(Engine::Screen::height) - ui.y};
        input().SetMouseButton(true, window);
        Frames();
        input().SetMouseButton(false, window);
        Frames();
    }
    void Tap(Engine::Key key) {
        input().SetKey(key, true);
        Frames();
        input().SetKey(key, false);
        Frames();
    }
    void Type(const std::string& text) {
        input().AddText(text);
        Frames();
    }

    TempDir data;
    std::unique_ptr<Engine::World> world;
};
