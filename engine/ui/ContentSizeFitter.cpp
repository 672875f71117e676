/*
 * Writes an element's preferred size into its RectTransform on the axes set to fit, and reports
 * enabling or disabling because the canvas layout lists enabled fitters only when it reads the
 * tree.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Archive.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void ContentSizeFitter::OnEnable() { UiSystem::TreeChanged(*this); }
void ContentSizeFitter::OnDisable() { UiSystem::TreeChanged(*this); }

void ContentSizeFitter::Serialize(Archive& a) { a("horizontalFit", horizontalFit)("verticalFit", verticalFit); }

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0, horizontalFit); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1, verticalFit); }

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    RectTransform* rect = GetComponent<RectTransform>();
    // An unconstrained axis is left untouched, keeping whatever size it last had.
    if (!rect || mode == FitMode::Unconstrained) return;
    rect->SetSizeWithCurrentAnchors(axis, LayoutUtility::PreferredSize(*rect, axis));
}

}  // namespace Engine
