#pragma once

namespace Vorn {

// The on-screen joystick as the movers see it. The input layer (or the autoplay pilot)
// writes it once per frame; headless runs and tests write it directly.
class JoystickAxes {
public:
    static float Horizontal() { return _horizontal; }
    static float Vertical() { return _vertical; }
    // Each axis is clamped to -1 … 1.
    static void Set(float horizontal, float vertical);

private:
    static inline float _horizontal = 0;
    static inline float _vertical = 0;
};

}  // namespace Vorn
