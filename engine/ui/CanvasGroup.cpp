/*
 * Works out one object's effective fade, interactability and pointer blocking by gathering the
 * enabled groups upward from it and folding them from the outermost inward, and reports enabling
 * or disabling to the UI system.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace Engine {

void CanvasGroup::OnEnable() { UiSystem::TreeChanged(*this); }
void CanvasGroup::OnDisable() { UiSystem::TreeChanged(*this); }

void CanvasGroup::Serialize(Archive& a) {
    a("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                      ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::Apply(const State& inherited) const {
    // Starting from the defaults cuts off everything above: alpha 0.5 under an inherited 0.4 gives
    // 0.5 here, not 0.2.
    State base = ignoreParentGroups ? State{} : inherited;
    return {base.alpha * alpha, base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Of(const GameObject& object) {
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (!g || !g->enabled()) continue;
        groups.push_back(g);
        if (g->ignoreParentGroups) break;
    }
    State state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

}  // namespace Engine
