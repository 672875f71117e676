/*
 * Opens an SDL window with an OpenGL 3.3 core context, translates SDL's event queue into
 * WindowEvents and presents frames. Create builds the window and context that the other non-static
 * methods work on, and the destructor releases them. PollEvents refills one shared event list and,
 * on the way, keeps _controllers and _sticks current, both keyed by SDL's joystick instance id.
 * Positions are reported in drawable pixels, which can differ from window coordinates on
 * high-density displays. Swap ends a frame and, when vsync is off, can also hold it to a frame
 * cap.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

constexpr std::uint32_t kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// Title bar and frame the usable height does not account for.
constexpr int kDecorationAllowance = 48;

// Scancodes name physical key positions, so the W, A, S, D block stays in place on other keyboard
// layouts. Keys without a mapping become Key::Unknown, and PollEvents still reports them.
Key KeyFromScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_F11: return Key::F11;
        default: return Key::Unknown;
    }
}

// Rescales the range beyond the dead zone to 0..1 so the output grows from zero instead of jumping
// at the edge. With a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
// deadZone must stay below 1 or the division breaks; Create clamps it to 0.95.
float ApplyDeadZone(float value, float deadZone) {
    float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

}  // namespace

// Video stays initialised for the rest of the process once it worked: reconnecting to a
// busy X server right after a disconnect was seen to fail.
bool Window::DisplayAvailable() {
    // An earlier success is reused, so repeated calls do not raise SDL's reference count for the
    // video subsystem.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Portrait 9:16 size that fits the usable height, between 160 and 1280 high. A usable height of
// 1080 leaves 1032, and 1032 * 9 / 16 truncates to a width of 580.
glm::ivec2 Window::DefaultSize(int usableHeight) {
    int height = std::min(1280, usableHeight - kDecorationAllowance);
    height = std::max(height, 160);
    return {height * 9 / 16, height};
}

glm::ivec2 Window::SizeFor(const WindowOptions& options) {
    // An explicit size counts only if both sides are positive; with one side missing, the whole
    // size is derived from the display.
    if (options.size.x > 0 && options.size.y > 0) return options.size;
    SDL_Rect usable{0, 0, 720, 1280 + kDecorationAllowance};
    // If display 0 cannot be queried, the height is set so that DefaultSize arrives at 720x1280
    // after taking off the decoration allowance.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable.h = 1280 + kDecorationAllowance;
    return DefaultSize(usable.h);
}

// Returns null after logging when SDL, the window or the context cannot be set up.
std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        spdlog::error("Window: SDL init failed: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    glm::ivec2 size = SizeFor(options);
    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;

    // From here on, an early return destroys this object, and its destructor releases whatever was
    // created so far and the controller subsystem.
    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window->_window) {
        spdlog::error("Window: cannot create a {}x{} window: {}", size.x, size.y, SDL_GetError());
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        spdlog::error("Window: no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    // The swap interval and the glGetString calls below act on the current context.
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // _vsync records what the driver accepted, not what was asked for. If it refuses the interval,
    // the frame cap below stays in force; with vsync on, the cap is 0 so that the two do not both
    // pace the loop.
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    window->_frameCapFps = window->_vsync ? 0 : options.frameCapFps;
    window->_deadZone = std::clamp(options.stickDeadZone, 0.0f, 0.95f);
    // SDL sends SDL_TEXTINPUT events only while text input is active.
    SDL_StartTextInput();
    spdlog::info("Window: {}x{} drawable, GL {} on {}, vsync {}", window->DrawableSize().x,
                 window->DrawableSize().y, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                 window->_vsync ? "on" : "off");
    return window;
}

// Controllers are closed while their subsystem is still running, and the context goes before the
// window it was made for. Video is masked out of the shutdown so that it stays initialised.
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

// The desktop fullscreen flag includes the bit of plain fullscreen, so this mask test is true for
// either mode.
bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        spdlog::warn("Window: fullscreen switch failed: {}", SDL_GetError());
}

// index is a position in the iteration order of _controllers, not an SDL id, so it can refer to
// another controller after one is attached or removed. Out-of-range values give null.
void* Window::ControllerHandle(int index) const {
    if (index < 0 || index >= ControllerCount()) return nullptr;
    auto it = _controllers.begin();
    std::advance(it, index);
    return it->second;
}

// Takes a device index, which SDL may reassign as devices come and go; the instance id read from
// the opened controller is stable and becomes the key.
void Window::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        spdlog::warn("Window: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (_controllers.contains(id)) {
        SDL_GameControllerClose(controller);  // already open; drop the extra reference
        return;
    }
    _controllers[id] = controller;
    spdlog::info("Window: game controller \"{}\" attached", SDL_GameControllerName(controller));
}

void Window::CloseController(std::int32_t instanceId) {
    auto it = _controllers.find(instanceId);
    if (it == _controllers.end()) return;
    SDL_GameControllerClose(it->second);
    _controllers.erase(it);
    // The stick state goes with the controller, so no old deflection is left under this id.
    _sticks.erase(instanceId);
}

// Scales window coordinates to drawable pixels. In an 800x600 window with a 1600x1200 drawable,
// (100, 50) becomes (200, 100). A window without area returns the input, which avoids dividing by
// zero.
glm::vec2 Window::ToDrawable(float x, float y) const {
    glm::vec2 window = WindowSize();
    glm::vec2 drawable = DrawableSize();
    if (window.x <= 0 || window.y <= 0) return {x, y};
    return {x * drawable.x / window.x, y * drawable.y / window.y};
}

// Drains the SDL queue and returns a reference to _events, whose contents are replaced by the next
// call. Inside the switch, break publishes the event, while continue goes on to the next SDL event
// and drops this one.
const std::vector<WindowEvent>& Window::PollEvents() {
    _events.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                out.type = WindowEventType::Quit;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    out.type = WindowEventType::Quit;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.type = WindowEventType::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.type = WindowEventType::FocusGained;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // SIZE_CHANGED covers resizes by the user as well as those made through SDL
                    // calls such as the fullscreen switch. The reported size is the drawable's, as
                    // a viewport needs.
                    out.type = WindowEventType::Resized;
                    out.size = DrawableSize();
                } else {
                    continue;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                out.key = KeyFromScancode(e.key.keysym.scancode);
                out.repeat = e.key.repeat != 0;
                // Only the first press toggles; key repeats while F11 is held would flip the mode
                // back and forth. The key event is still delivered.
                if (out.key == Key::F11 && e.type == SDL_KEYDOWN && !out.repeat)
                    SetFullscreen(!IsFullscreen());
                break;
            case SDL_TEXTINPUT:
                out.type = WindowEventType::Text;
                out.text = e.text.text;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown
                                                         : WindowEventType::MouseUp;
                out.mouseButton = e.button.button;
                // SDL can synthesise mouse events from touches; the flag lets a receiver that also
                // handles the touch events tell them apart.
                out.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                out.position = ToDrawable(static_cast<float>(e.button.x),
                                          static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                out.type = WindowEventType::MouseMotion;
                out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                out.position = ToDrawable(static_cast<float>(e.motion.x),
                                          static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                out.type = e.type == SDL_FINGERDOWN ? WindowEventType::TouchDown
                           : e.type == SDL_FINGERUP ? WindowEventType::TouchUp
                                                    : WindowEventType::TouchMotion;
                out.fingerId = e.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window, so (0.5, 0.5) in a
                // 1600x1200 drawable becomes (800, 600) without going through ToDrawable.
                out.position = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(DrawableSize());
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device, which is a device index; for a removed one it is the
                // instance id. The two must not be swapped.
                OpenController(e.cdevice.which);
                continue;
            case SDL_CONTROLLERDEVICEREMOVED:
                CloseController(e.cdevice.which);
                continue;
            case SDL_CONTROLLERAXISMOTION: {
                bool isX = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
                if (!isX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) continue;
                // The axis runs from -32768 to 32767, so the lowest value would come out slightly
                // below -1 without the limit.
                float raw = std::max(-1.0f, e.caxis.value / 32767.0f);
                float value = ApplyDeadZone(raw, _deadZone);
                // An SDL event carries one axis, so the other is kept here and each published
                // event holds the full stick position. A controller's first event starts from a
                // new entry.
                glm::vec2& stick = _sticks[e.caxis.which];
                glm::vec2 next = stick;
                if (isX) next.x = value;
                else next.y = -value;  // SDL reports down as positive
                // Jitter inside the dead zone maps to the same value again and is not published.
                if (next == stick) continue;
                stick = next;
                out.type = WindowEventType::GamepadAxis;
                out.stick = stick;
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) out.button = GamepadButton::A;
                else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) out.button = GamepadButton::Start;
                else continue;
                out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::GamepadButtonDown
                                                              : WindowEventType::GamepadButtonUp;
                break;
            default:
                continue;
        }
        _events.push_back(std::move(out));
    }
    return _events;
}

// Presents the frame, then sleeps off the rest of the frame interval if a cap is set.
void Window::Swap() {
    SDL_GL_SwapWindow(_window);
    if (_frameCapFps <= 0) return;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t frame = frequency / static_cast<std::uint64_t>(_frameCapFps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // A zero _lastSwapTicks means that no capped frame has been timed yet, so the first one does
    // not wait.
    if (_lastSwapTicks != 0 && now - _lastSwapTicks < frame) {
        // Whole milliseconds only, rounded down: at a cap of 50 a frame lasts 20 ms, and after
        // 12.4 ms the wait is 7 ms, not 7.6.
        std::uint64_t waitMs = (frame - (now - _lastSwapTicks)) * 1000 / frequency;
        if (waitMs > 0) SDL_Delay(static_cast<std::uint32_t>(waitMs));
        // Read again so that the next interval is measured from after the sleep.
        now = SDL_GetPerformanceCounter();
    }
    _lastSwapTicks = now;
}

}  // namespace Engine
