#pragma once

#include "engine/core/Math.h"

namespace Engine {

// The sky's gradient and the distance haze, as a level sets them in place of the camera's own.
struct SkySettings {
    Color top;
    Color horizon;
    Color fogColor;
    float fogStart = 0;
    float fogEnd = 0;
};

}  // namespace Engine
