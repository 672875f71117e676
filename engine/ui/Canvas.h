#pragma once

#include "engine/core/Component.h"

namespace Engine {

enum class CanvasRenderMode { Overlay = 0, Camera = 1 };

// The root of a UI tree covering the screen. Both modes lay out the same way in screen
// pixels; camera canvases draw first (just over the 3D view), overlay canvases above them.
// Within a mode, higher sortingOrder draws later (on top) and gets the pointer first.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
    int sortingOrder = 0;
    float scaleFactor = 1;  // used when the object has no CanvasScaler

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;

    // A canvas under another canvas is part of that one's tree.
    bool IsRoot() const;
    // UI units to screen pixels for the current screen.
    float EffectiveScaleFactor() const;
};

}  // namespace Engine
