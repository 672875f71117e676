#pragma once

#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// An image filling a screen-sized canvas, for components that answer a click on their element.
inline Engine::GameObject* ScreenElement(Engine::World& world, const char* name) {
    Engine::Screen::width = 720;
    Engine::Screen::height = 1280;
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* element = world.CreateObject(name, &canvas->transform());
    auto* rect = element->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    element->AddComponent<Engine::Image>();
    return element;
}

// Press and release at the screen's centre, a frame each, as the window feeds the pointer.
inline void ClickScreenCentre(Engine::World& world) {
    Engine::Vec2 centre{Engine::Screen::width * 0.5f, Engine::Screen::height * 0.5f};
    Engine::Input::Of(world).SetMouseButton(true, centre);
    world.Step(1.0f / 60);
    Engine::Input::Of(world).SetMouseButton(false, centre);
    world.Step(1.0f / 60);
}
