#pragma once

#include "app/FrameClock.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class World;
class Window;
class Renderer;
}  // namespace Engine

namespace Vorn {

// What stands between the world and the person playing: a window with GL, or nothing.
class Frontend {
public:
    // Runs on a second thread while the window opens; the world is its alone until it returns.
    // It should return soon once `windowUp` is true.
    using Loading = std::function<void(const std::atomic<bool>& windowUp)>;

    // True when SDL can open its video driver; logs that the run goes headless when not.
    static bool DisplayAvailable();
    // Opens a window with GL on this thread (SDL stays on it) while `loading` runs, which it
    // always does. Null (the reason logged) when the window or GL could not be had.
    static std::unique_ptr<Frontend> Windowed(Engine::World& world, const Loading& loading);
    static std::unique_ptr<Frontend> Headless(Engine::World& world);
    ~Frontend();

    bool windowed() const { return _window != nullptr; }
    // Pumps window events into the game; false once the player closed the window.
    bool BeginFrame();
    void EndFrame();
    // Seconds of real time since the last frame shown (headless: the fixed 1/60 s); the first
    // frame shown counts 1/60 s, so a wait for the window is not played.
    float FrameSeconds();
    bool Screenshot(const std::string& path);
    Engine::Renderer& renderer() const { return *_renderer; }
    Engine::Window* window() const { return _window.get(); }

private:
    explicit Frontend(Engine::World& world);
    Engine::World& _world;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _renderer;
    FrameClock _clock;
};

}  // namespace Vorn
