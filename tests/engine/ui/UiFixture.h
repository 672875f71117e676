#pragma once

#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

// A portrait screen with one canvas in pixel units (origin at its centre, y up), and the
// pointer driven through the real Input the app feeds.
struct UiFixture : ::testing::Test, Engine::Test::SceneFixture {
    Engine::World world;
    Engine::GameObject* canvas = nullptr;

    UiFixture() {
        Engine::Screen::width = 720;
        Engine::Screen::height = 1280;
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }

    Engine::Input& input() { return Engine::Input::Of(world); }
    Engine::World& SteppedWorld() override { return world; }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60)) + 1); }

    // A centre-anchored element at `centre` (canvas units from the canvas centre, y up).
    Engine::GameObject* Box(const char* name, Engine::GameObject* parent, Engine::Vec2 centre, Engine::Vec2 size,
                            bool image = true) {
        Engine::GameObject* o = world.CreateObject(name, parent ? &parent->transform() : &canvas->transform());
        auto* rect = o->AddComponent<Engine::RectTransform>();
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        if (image) o->AddComponent<Engine::Image>();
        return o;
    }

    // Window pixels (y down) of a canvas point, for a canvas without scaling.
    static Engine::Vec2 Window(Engine::Vec2 canvasPoint) {
        return {canvasPoint.x + Engine::Screen::width * 0.5f, Engine::Screen::height * 0.5f - canvasPoint.y};
    }
    void Press(Engine::Vec2 canvasPoint) {
        input().SetMouseButton(true, Window(canvasPoint));
        Frames();
    }
    void MoveTo(Engine::Vec2 canvasPoint) {
        input().SetMousePosition(Window(canvasPoint));
        Frames();
    }
    void Release(Engine::Vec2 canvasPoint) {
        input().SetMouseButton(false, Window(canvasPoint));
        Frames();
    }
    void Click(Engine::Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }
    void Tap(Engine::Key key) {
        input().SetKey(key, true);
        Frames();
        input().SetKey(key, false);
    }
};
