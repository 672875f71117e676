/*
 * Holds the latest joystick input; axes are clamped separately, so a diagonal (1, 1) isn't
 * shortened.
 */
#include "game/movement/JoystickAxes.h"

#include <algorithm>

namespace Vorn {

void JoystickAxes::Set(float horizontal, float vertical) {
    _horizontal = std::clamp(horizontal, -1.0f, 1.0f);
    _vertical = std::clamp(vertical, -1.0f, 1.0f);
}

}  // namespace Vorn
