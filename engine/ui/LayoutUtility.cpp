/*
 * Finds layout elements by casting the object's components, so a new kind takes part just by
 * implementing ILayoutElement.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    float size = 0;
    for (auto& c : rect.gameObject().components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->enabled()) continue;
        // Axis 0 is the width, any other value the height.
        size = std::max(size, axis == 0 ? element->PreferredWidth() : element->PreferredHeight());
    }
    return size;
}

}  // namespace Engine
