#include "engine/ui/Text.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Text::Serialize(Archive& a) {
    SerializeGraphic(a);
    a("text", text)("fontSize", fontSize)("alignment", alignment)("bold", bold);
}

float Text::PreferredWidth() const { return world().GetSystem<UiSystem>().MeasureText(text, fontSize, bold).x; }
float Text::PreferredHeight() const { return world().GetSystem<UiSystem>().MeasureText(text, fontSize, bold).y; }

}  // namespace Engine
