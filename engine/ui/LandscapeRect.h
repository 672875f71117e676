#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <limits>

namespace Engine {

class RectTransform;

// Where its element goes on a landscape screen: the values given here replace those of the
// element's RectTransform while the screen is wider than tall, and the element's own come
// back when it is not. Values left out keep the element's own.
class LandscapeRect : public Component {
public:
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    Vec2 anchorMin{kUnset}, anchorMax{kUnset}, pivot{kUnset}, anchoredPosition{kUnset}, sizeDelta{kUnset};

    void Serialize(Archive& a) override;
    void OnEnable() override { Apply(); }
    void OnFrame() override { Apply(); }
    // Puts the element in the place for the screen's current shape.
    void Apply();

private:
    struct Place {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    static Place Read(const RectTransform& rect);
    static void Write(RectTransform& rect, const Place& place);

    Place _portrait{};
    int _shown = -1;  // 0 portrait, 1 landscape, -1 not yet placed
};

}  // namespace Engine
