#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Scales a canvas so a layout made for the reference resolution fits the screen:
// matchWidthOrHeight 0 follows the width, 1 the height, between blends the two. A landscape
// screen is measured against wideReferenceResolution where one is given. The factor follows
// the drawable's pixels, so a display's DPI (or a compositor's scale) reaches it through the
// window's size in pixels.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    Vec2 wideReferenceResolution{0, 0};
    float matchWidthOrHeight = 0;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    float ScaleFactor(Vec2 screenSize) const;
};

}  // namespace Engine
