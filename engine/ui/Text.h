#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Engine {

// A UTF-8 label aligned in its rectangle; lines break only at '\n'. Its preferred size is
// the measured text, so a ContentSizeFitter can wrap a box around it.
class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    float fontSize = 32;  // UI units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;

    Text() { raycastTarget = false; }
    void Serialize(Archive& a) override;
    void SetText(std::string t) { text = std::move(t); }

    float PreferredWidth() const override;
    float PreferredHeight() const override;
};

}  // namespace Engine
