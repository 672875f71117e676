#pragma once

#include "engine/window/WindowEvent.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <optional>

union SDL_Event;

namespace Engine {

// Turns one SDL event into the WindowEvent the game reads, or into nothing for the events it
// does not read. It touches no window and no device, so a headless test drives it with SDL_Event
// values it builds itself. Its only state is each controller's left stick, so that a move of
// one axis carries the other and an unchanged stick reports nothing.
class WindowEventTranslator {
public:
    // The window as the event finds it: positions come in window points and leave in drawable pixels.
    struct Surface {
        glm::ivec2 windowSize{0};
        glm::ivec2 drawableSize{0};
    };

    explicit WindowEventTranslator(float stickDeadZone = 0.2f);

    std::optional<WindowEvent> Translate(const SDL_Event& event, const Surface& surface);
    // Forgets a detached controller's stick.
    void ForgetController(std::int32_t instanceId) { _sticks.erase(instanceId); }

    static Key KeyOf(int scancode);
    // A stick axis, -32768 … 32767, to -1 … 1 with the dead zone cut out and the rest rescaled.
    static float StickValue(int raw, float deadZone);

private:
    std::optional<WindowEvent> Stick(const SDL_Event& event);
    float _deadZone;
    std::map<std::int32_t, glm::vec2> _sticks;  // by joystick instance id
};

}  // namespace Engine
