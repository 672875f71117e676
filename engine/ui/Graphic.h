#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Something a UI element draws; it catches the pointer when raycastTarget is set, even at
// alpha 0 (an invisible zone still takes presses).
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Set by the Selectable driving this graphic (pressed, disabled); not saved.
    Color tint{1, 1, 1, 1};

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void SetColor(Color c) { color = c; }
    // The colour drawn: color times tint.
    Color DrawColor() const;

protected:
    void SerializeGraphic(Archive& a);
};

}  // namespace Engine
