#include "game/race/StepPitch.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

float StepPitch::ForStep(int step) {
    const int semitones = std::clamp(step, 0, TopStep);
    return std::exp2(static_cast<float>(semitones) / 12.0f);
}

}  // namespace Vorn
