#pragma once

#include <memory>
#include <string>

namespace Engine {
class World;
class Window;
class GlRenderer;
class NullRenderer;
class Renderer;
}  // namespace Engine

namespace Vorn {

// What stands between the world and the person playing: a window with GL, or nothing.
class Frontend {
public:
    // Opens a window; null (with the reason logged) when there is no display or GL.
    static std::unique_ptr<Frontend> Windowed(Engine::World& world);
    static std::unique_ptr<Frontend> Headless(Engine::World& world);
    ~Frontend();

    bool windowed() const { return _window != nullptr; }
    // Pumps window events into the game; false once the player closed the window.
    bool BeginFrame();
    void EndFrame();
    // Seconds of real time since the last frame (headless: the fixed 1/60 s).
    float FrameSeconds();
    bool Screenshot(const std::string& path);
    Engine::Renderer& renderer() const { return *_renderer; }
    Engine::Window* window() const { return _window.get(); }

private:
    explicit Frontend(Engine::World& world);
    Engine::World& _world;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _renderer;
    double _lastTicks = -1;
};

}  // namespace Vorn
