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
#ifdef __EMSCRIPTEN__
    static constexpr bool kStartsInFrames = true;  // no threads in a page: `Loading` runs nothing
#else
    static constexpr bool kStartsInFrames = false;
#endif
    // Runs on a second thread while the window opens; the world is its alone until it returns.
    // It should return soon once `windowUp` is true.
    using Loading = std::function<void(const std::atomic<bool>& windowUp)>;

    // True when a display exists (names the game to it first, so its window matches the
    // desktop entry); logs that the run goes headless when not.
    static bool DisplayAvailable();
    // Opens a window with GL on this thread (SDL stays on it) while `loading` runs, which it
    // always does. Null when the window or GL could not be had, the reason in `problem`.
    static std::unique_ptr<Frontend> Windowed(Engine::World& world, const Loading& loading,
                                              std::string* problem = nullptr);
    // Tells the person at the display that the game cannot start, in a message box where one
    // can be shown; returns once it is closed.
    static void ShowStartFailure(const std::string& message);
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
    // The start's progress, 0…1, on the page's bar (1 takes the bar away); nothing elsewhere.
    void ShowStartProgress(float fraction);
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
