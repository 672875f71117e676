#pragma once

namespace Engine {

// Size of the drawable area in pixels; the app sets it on every resize. Headless runs keep
// the portrait default so layout is the same as in a window. `pixelScale` is the display's
// pixels per point of a 96-dpi screen (2 at 192 dpi or a compositor's scale of 2).
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
    static inline float pixelScale = 1;
    static float Aspect() { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace Engine
