#include "app/Frontend.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/window/Window.h"
#include "framework/timing/TimeManager.h"

#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's bar (web/shell.html); a page without one, or node, has nothing to show it on.
EM_JS(void, vorn_show_start_progress, (float fraction), {
    if (Module.vornStartProgress) Module.vornStartProgress(fraction);
});
#endif

namespace Vorn {

Frontend::Frontend(Engine::World& world) : _world(world) {}

Frontend::~Frontend() {
    // The render system was given a bare pointer, so it is cleared before the renderer dies. The
    // world must therefore outlive the frontend.
    _world.GetSystem<Engine::RenderSystem>().SetRenderer(nullptr);
    _renderer.reset();  // GL objects go while the context still exists
    _window.reset();
}

bool Frontend::DisplayAvailable() {
    Engine::Window::Identify(VORN_APP_ID, "Vorn");
    if (Engine::Window::DisplayAvailable()) return true;
    Engine::Log::Warning("No display found; running headless on the virtual clock");
    return false;
}

void Frontend::ShowStartFailure(const std::string& message) {
    Engine::Window::ShowErrorBox("Vorn cannot start", message);
}

std::unique_ptr<Frontend> Frontend::Windowed(Engine::World& world, const Loading& loading, std::string* problem) {
    std::unique_ptr<Frontend> f(new Frontend(world));
    Engine::WindowOptions options;
    options.icon = world.Assets().PathOf("sprites/icon.png");
    // The world loads with the window's size, so its layout is the one shown.
    glm::ivec2 planned = Engine::Window::SizeFor(options);
    Engine::Screen::width = planned.x;
    Engine::Screen::height = planned.y;
    std::atomic<bool> windowUp = false;
#ifdef __EMSCRIPTEN__  // no threads in a browser: the window first, then the load
    f->_window = Engine::Window::Create(options);
    if (f->_window) f->_renderer = Engine::GlRenderer::Create();
    windowUp = true;
    loading(windowUp);
#else
    {
        std::jthread loader([&] { loading(windowUp); });
        f->_window = Engine::Window::Create(options, problem);
        if (f->_window) f->_renderer = Engine::GlRenderer::Create();
        if (f->_window && !f->_renderer && problem)
            *problem = "the OpenGL renderer could not start (its reason is logged above)";
        windowUp = true;
    }
#endif
    if (!f->_renderer) return nullptr;
    glm::ivec2 size = f->_window->DrawableSize();
    Engine::Screen::width = size.x;
    Engine::Screen::height = size.y;
    Engine::Screen::pixelScale = f->_window->PixelScale();
    world.GetSystem<Engine::RenderSystem>().SetRenderer(f->_renderer.get());
    return f;
}

std::unique_ptr<Frontend> Frontend::Headless(Engine::World& world) {
    std::unique_ptr<Frontend> f(new Frontend(world));
    f->_renderer = std::make_unique<Engine::NullRenderer>();
    return f;
}

bool Frontend::BeginFrame() {
    if (!_window) return true;
    Engine::Input& input = Engine::Input::Of(_world);
    for (const Engine::WindowEvent& e : _window->PollEvents()) {
        input.Feed(e);
        switch (e.type) {
            case Engine::WindowEventType::Quit: return false;
            case Engine::WindowEventType::FocusLost: Zarvik::TimeManager::OnApplicationFocus(false); break;
            case Engine::WindowEventType::FocusGained: Zarvik::TimeManager::OnApplicationFocus(true); break;
            case Engine::WindowEventType::Resized:
                Engine::Screen::width = e.size.x;
                Engine::Screen::height = e.size.y;
                Engine::Screen::pixelScale = _window->PixelScale();  // a page's pixel ratio can change
                break;
            default: break;
        }
    }
    return true;
}

void Frontend::EndFrame() {
    if (_window) _window->Swap();
}

float Frontend::FrameSeconds() { return _window ? _clock.Next() : 1.0f / 60.0f; }

bool Frontend::Screenshot(const std::string& path) { return _renderer->Screenshot(path); }

void Frontend::ShowStartProgress(float fraction) {
#ifdef __EMSCRIPTEN__
    if (_window) vorn_show_start_progress(fraction);
#else
    (void)fraction;
#endif
}

}  // namespace Vorn
