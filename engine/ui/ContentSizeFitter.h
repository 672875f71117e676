#pragma once

#include "engine/core/Component.h"

namespace Engine {

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

// Sizes its element to the element's preferred size (its text, its layout group's content).
// The UI system refits when what the size depends on changed; the SetLayout calls refit at once.
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    void SetLayoutHorizontal();
    void SetLayoutVertical();

private:
    void Fit(int axis, FitMode mode);
};

}  // namespace Engine
