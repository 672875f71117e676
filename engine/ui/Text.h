#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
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
    void OnEnable() override;
    void OnDisable() override;
    void SetText(std::string t) { text = std::move(t); }

    float PreferredWidth() const override { return PreferredSize().x; }
    float PreferredHeight() const override { return PreferredSize().y; }
    // Changes whenever text, fontSize or bold differ from the last look: what the layout
    // compares instead of the string itself.
    std::uint64_t ContentVersion() const;

private:
    // Measured once per content version: kerning the string is the costly part of layout.
    Vec2 PreferredSize() const;

    mutable std::string _seenText;
    mutable float _seenFontSize = 0;
    mutable bool _seenBold = false;
    mutable std::uint64_t _version = 0;  // 0: not looked at yet
    mutable std::uint64_t _measuredVersion = 0;
    mutable Vec2 _measured{0, 0};
};

}  // namespace Engine
