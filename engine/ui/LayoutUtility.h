#pragma once

namespace Engine {

class RectTransform;

// The size an element asks for: the largest of its enabled ILayoutElements, 0 without any.
struct LayoutUtility {
    static float PreferredSize(const RectTransform& rect, int axis);
};

}  // namespace Engine
