/*
 * Notices edits to a label's public fields by comparing them with copies from the last look, and
 * measures the text again only when the version has moved on.
 */
#include "engine/ui/Text.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Text::Serialize(Archive& a) {
    SerializeGraphic(a);
    a("text", text)("fontSize", fontSize)("alignment", alignment)("bold", bold);
}

void Text::OnEnable() { UiSystem::TreeChanged(*this); }
void Text::OnDisable() { UiSystem::TreeChanged(*this); }

std::uint64_t Text::ContentVersion() const {
    // The test for 0 makes the first look count as a change even when the fields equal their
    // initial copies.
    if (_version == 0 || text != _seenText || fontSize != _seenFontSize || bold != _seenBold) {
        _seenText = text;
        _seenFontSize = fontSize;
        _seenBold = bold;
        ++_version;
    }
    return _version;
}

Vec2 Text::PreferredSize() const {
    std::uint64_t version = ContentVersion();
    if (_measuredVersion != version) {
        _measured = world().GetSystem<UiSystem>().MeasureText(text, fontSize, bold);
        _measuredVersion = version;
    }
    return _measured;
}

}  // namespace Engine
