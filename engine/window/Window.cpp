#include "engine/window/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

constexpr std::uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// Title bar and frame the usable height does not account for.
constexpr int kDecorationAllowance = 48;

// Drivers that show nothing; SDL falls back on offscreen when no display answers.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void SetIcon(SDL_Window* window, const std::filesystem::path& icon) {
    if (icon.empty()) return;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(icon.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("Window: no icon, {} cannot be read: {}", icon.string(), stbi_failure_reason());
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
}

}  // namespace

void Window::Identify(const std::string& appId, const std::string& appName) {
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, appName.c_str());
}

// Video stays initialised for the rest of the process once it worked: reconnecting to a
// busy X server right after a disconnect was seen to fail.
bool Window::DisplayAvailable() {
    // The game stops on SIGINT and SIGTERM itself, between frames.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
#ifdef __EMSCRIPTEN__
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;  // a page always has its canvas
#endif
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    const bool asked = set("SDL_VIDEODRIVER");
    // Probing Wayland with no session around prints libwayland's own complaint.
    if (!asked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!asked && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

bool Window::ShowErrorBox(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) return true;
    Log::Warning("Window: no message box can be shown: {}", SDL_GetError());
    return false;
}

glm::ivec2 Window::DefaultSize(glm::ivec2 displaySize, glm::ivec2 usable) {
    const int freeHeight = std::max(usable.y - kDecorationAllowance, 1);
    const int twoThirds = usable.y * 2 / 3;
    if (displaySize.y > displaySize.x) {
        int width = std::max(std::min({std::max(720, twoThirds * 9 / 16), usable.x, freeHeight * 9 / 16}), 90);
        return {width, width * 16 / 9};
    }
    int height = std::max(std::min({std::max(720, twoThirds), freeHeight, usable.x * 9 / 16}), 90);
    return {height * 16 / 9, height};
}

glm::ivec2 Window::SizeFor(const WindowOptions& options) {
    // Both sides must be positive; a size with just one of them set is ignored as a whole.
    if (options.size.x > 0 && options.size.y > 0) return options.size;
    SDL_Rect display{0, 0, 720, 1280 + kDecorationAllowance};
    // If the display cannot be queried, the fallback bounds include the decoration allowance, so
    // DefaultSize yields exactly 720x1280.
    if (SDL_GetDisplayBounds(0, &display) != 0) display = {0, 0, 720, 1280 + kDecorationAllowance};
    SDL_Rect usable = display;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = display;
    return DefaultSize({display.w, display.h}, {usable.w, usable.h});
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* problem) {
    auto fail = [problem](std::string why) -> std::unique_ptr<Window> {
        Log::Error("Window: {}", why);
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(kSubsystems) != 0) return fail(fmt::format("SDL init failed: {}", SDL_GetError()));
#ifdef __EMSCRIPTEN__  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    glm::ivec2 size = SizeFor(options);
    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;

    std::unique_ptr<Window> window(new Window());
    window->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window->_window) return fail(fmt::format("cannot create a {}x{} window: {}", size.x, size.y, SDL_GetError()));
    SetIcon(window->_window, options.icon);
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context)
        return fail(fmt::format("no OpenGL 3.3 core context ({}); the game needs a graphics driver with OpenGL 3.3",
                                SDL_GetError()));
    SDL_GL_MakeCurrent(window->_window, window->_context);
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    window->_frameCapFps = window->_vsync ? 0 : options.frameCapFps;
    window->_translator = WindowEventTranslator(options.stickDeadZone);
    SDL_StartTextInput();
    Log::Info("Window: {}x{} drawable, pixel scale {:g}, GL {} on {}, vsync {}", window->DrawableSize().x,
              window->DrawableSize().y, window->PixelScale(), reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), window->_vsync ? "on" : "off");
    return window;
}

// Controllers are closed while their subsystem is still up, and the context goes before the window
// it was created for. The mask leaves video running.
Window::~Window() {
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(controller);
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(kSubsystems & ~SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

float Window::VerticalDpi() const {
    float diagonal = 0, horizontal = 0, vertical = 0;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) == 0 && vertical > 0)
        return vertical;
#ifdef SDL_VIDEO_DRIVER_X11
    // Without the outputs' sizes (a virtual X server) SDL knows none; the X screen has its own.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(_window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* x = info.info.x11.display;
    const int screen = DefaultScreen(x);
    const int millimetres = DisplayHeightMM(x, screen);
    return millimetres > 0 ? static_cast<float>(DisplayHeight(x, screen)) * 25.4f / static_cast<float>(millimetres) : 0;
#else
    return 0;
#endif
}

float Window::PixelScale() const {
    float scale = 1;
    if (float dpi = VerticalDpi(); dpi > 0) scale = dpi / 96.0f;
    glm::ivec2 points = WindowSize(), pixels = DrawableSize();
    if (points.y > 0) scale = std::max(scale, static_cast<float>(pixels.y) / static_cast<float>(points.y));
    return std::clamp(scale, 1.0f, 4.0f);
}

// The desktop fullscreen constant contains the plain fullscreen bit, so this non-zero test holds
// for either mode.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("Window: fullscreen switch failed: {}", SDL_GetError());
}

// The index is a position in the map, ordered by instance id, not a lasting name: when a
// controller is removed, those after it move down by one.
void* Window::ControllerHandle(int index) const {
    if (index < 0 || index >= ControllerCount()) return nullptr;
    auto it = _controllers.begin();
    std::advance(it, index);
    return it->second;
}

void Window::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Window: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // SDL announces a new controller by device index, which can shift, but removal and input
    // events by instance id, so the map is keyed by the latter.
    std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (_controllers.contains(id)) {
        SDL_GameControllerClose(controller);  // already open; drop the extra reference
        return;
    }
    _controllers[id] = controller;
    Log::Info("Window: game controller \"{}\" attached", SDL_GameControllerName(controller));
}

void Window::CloseController(std::int32_t instanceId) {
    auto it = _controllers.find(instanceId);
    // Removal of a controller that was not opened here ends without effect.
    if (it == _controllers.end()) return;
    SDL_GameControllerClose(it->second);
    _controllers.erase(it);
    // The translator keeps stick positions under the same id, so it is told as well.
    _translator.ForgetController(instanceId);
}

const std::vector<WindowEvent>& Window::PollEvents() {
    _events.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_CONTROLLERDEVICEADDED) OpenController(e.cdevice.which);
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) CloseController(e.cdevice.which);
        // Sizes are read anew for each event, so positions after a resize or fullscreen switch in
        // the same batch are scaled by the new sizes.
        auto out = _translator.Translate(e, {WindowSize(), DrawableSize()});
        if (!out) continue;
        // Key repeats are ignored so that holding F11 toggles once. The key event still reaches
        // the caller.
        if (out->type == WindowEventType::KeyDown && out->key == Key::F11 && !out->repeat)
            SetFullscreen(!IsFullscreen());
        _events.push_back(std::move(*out));
    }
    return _events;
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
    if (_frameCapFps <= 0) return;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t frame = frequency / static_cast<std::uint64_t>(_frameCapFps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero means there was no earlier swap to measure from. At a frequency of 1000000 and a cap of
    // 60 a frame is 16666 ticks; with 10000 elapsed, 6666 remain and the delay is 6 ms, rounded
    // down.
    if (_lastSwapTicks != 0 && now - _lastSwapTicks < frame) {
        std::uint64_t waitMs = (frame - (now - _lastSwapTicks)) * 1000 / frequency;
        if (waitMs > 0) SDL_Delay(static_cast<std::uint32_t>(waitMs));
        // Read again after the sleep, so the next frame is timed from the actual wake-up and a
        // late one is not made up for.
        now = SDL_GetPerformanceCounter();
    }
    _lastSwapTicks = now;
}

}  // namespace Engine
