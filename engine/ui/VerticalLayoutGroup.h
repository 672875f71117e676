#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Serialize(Archive& a);
};

// Stacks the active children top to bottom inside the padding, `spacing` apart. A child's
// size is its own unless the group controls that axis (then its preferred size, or the full
// width with childForceExpandWidth). Leftover height goes to the children with
// childForceExpandHeight, else the stack is placed by childAlignment.
class VerticalLayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    // Drives the children's anchors, positions and sizes inside `ownRect` (local space).
    void ArrangeChildren(const Rect& ownRect) const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    std::vector<RectTransform*> Children() const;
    float ChildSize(const RectTransform& child, int axis) const;
};

}  // namespace Engine
