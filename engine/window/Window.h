#pragma once

#include "engine/window/WindowEvent.h"
#include "engine/window/WindowEventTranslator.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;

namespace Engine {

struct WindowOptions {
    std::string title = "Vorn";
    glm::ivec2 size{0};  // 0: the display's shape (DefaultSize)
    bool resizable = true;
    bool vsync = true;
    int frameCapFps = 60;  // used only when vsync is off or unavailable; 0 = uncapped
    float stickDeadZone = 0.2f;
    std::filesystem::path icon;  // a PNG; none when empty or unreadable (logged)
};

// An SDL window with an OpenGL 3.3 core context made current on the calling thread.
class Window {
public:
    // Null when SDL video or the GL context cannot be created; the reason is logged and, when
    // `problem` is given, put there for the person playing.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {}, std::string* problem = nullptr);
    // Names the program to the desktop before video starts: the X11 WM_CLASS and the Wayland
    // app id (what a desktop entry's name and StartupWMClass match), and SDL's app name. A
    // class already set in SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS is kept.
    static void Identify(const std::string& appId, const std::string& appName);
    // True when SDL opens a video driver that shows something: an X or Wayland display, or a
    // driver SDL_VIDEODRIVER names. SDL's invisible offscreen driver, which it falls back on
    // when there is no display at all, counts only when named.
    static bool DisplayAvailable();
    // Shows an error in a box of SDL's own and waits for it to be closed; false (logged) when
    // no box can be shown here.
    static bool ShowErrorBox(const std::string& title, const std::string& message);
    // The size Create picks on a display of `displaySize` whose free area (without panels) is
    // `usable`: portrait 9:16 on a portrait display, landscape 16:9 on any other, two thirds of
    // the free height (at least up to 720x1280 or 1280x720 where that fits), scaled down to fit
    // the free area with room for a title bar.
    static glm::ivec2 DefaultSize(glm::ivec2 displaySize, glm::ivec2 usable);
    // The size Create gives the window for these options, on the display as it is now (video
    // must be initialised: DisplayAvailable).
    static glm::ivec2 SizeFor(const WindowOptions& options);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Events since the last call; the returned list is reused by the next call.
    const std::vector<WindowEvent>& PollEvents();
    void Swap();

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Pixels per point of a 96-dpi screen: the larger of the display's DPI over 96 and the
    // drawable's size over the window's (a compositor's scale); 1 when neither is known.
    float PixelScale() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    bool HasVsync() const { return _vsync; }

    int ControllerCount() const { return static_cast<int>(_controllers.size()); }
    // The SDL_GameController* of an open controller (for rumble), or null.
    void* ControllerHandle(int index = 0) const;

private:
    Window() = default;
    // The display's dots per inch down its height; 0 when unknown.
    float VerticalDpi() const;
    void OpenController(int deviceIndex);
    void CloseController(std::int32_t instanceId);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    int _frameCapFps = 0;
    std::uint64_t _lastSwapTicks = 0;
    WindowEventTranslator _translator;
    std::vector<WindowEvent> _events;
    std::map<std::int32_t, _SDL_GameController*> _controllers;  // by joystick instance id
};

}  // namespace Engine
