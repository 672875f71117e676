/*
 * Turns label text into a number and tweens it to a new one, writing back whole numbers only.
 */
#include "uikit/CountingLabel.h"

#include "engine/ui/Text.h"
#include "uikit/UiTween.h"

#include <charconv>
#include <cmath>

using namespace Engine;

namespace Trevane {

// from_chars stops at the first non-digit: "12 c" gives 12, while "+50" or an empty text leaves
// the 0.
int CountingLabel::Shown(const Text& label) {
    int value = 0;
    const std::string& s = label.text;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

Tween CountingLabel::Count(Text& label, int to, float duration, const std::string& ease,
                           const std::function<void()>& afterStep) {
    int from = Shown(label);
    // The label is captured by reference, so it must outlive the tween.
    auto write = [&label, afterStep](long long v) {
        label.text = std::to_string(v);
        if (afterStep) afterStep();
    };
    return UiTween::Float(label, static_cast<float>(from), static_cast<float>(to), duration,
                          [write](float v) { write(static_cast<long long>(std::trunc(v))); })
        .SetEase(ease)
        .OnComplete([write, to] { write(to); });
}

}  // namespace Trevane
