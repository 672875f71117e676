#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Draws the element's image or text once more underneath, shifted by effectDistance
// (UI units, y up).
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;  // the shadow fades with the graphic

    void Serialize(Archive& a) override;
    void SetEffectDistance(Vec2 d) { effectDistance = d; }
};

}  // namespace Engine
