#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace Engine {
class Text;
}

namespace Trevane {

// The counting both money labels do: from the integer on the label to `to`, each step
// writing the value truncated toward zero; the last step writes `to` exactly.
struct CountingLabel {
    // The label's number, 0 when it shows none.
    static int Shown(const Engine::Text& label);
    static Engine::Tween Count(Engine::Text& label, int to, float duration, const std::string& ease,
                               const std::function<void()>& afterStep = {});
};

}  // namespace Trevane
