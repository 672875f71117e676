#pragma once

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Alpha, interactability and pointer blocking for an object and everything under it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: the pointer passes through to what lies beneath
    bool ignoreParentGroups = false;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;

    // The combined effect of the enabled groups on `object` and its ancestors.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Of(const GameObject& object);
    // Folds this group into the state inherited from above.
    State Apply(const State& inherited) const;
};

}  // namespace Engine
