/*
 * Shows and hides a tutorial panel. Show just activates it, while Hide locks the button, tweens
 * the panel left and leaves the clean-up to the completion callback.
 */
#include "uikit/StartScreen.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UiTween.h"

using namespace Engine;

namespace Trevane {

void StartScreen::Serialize(Archive& a) {
    a("tutorial", _tutorial)("tutBtn", _tutBtn)("offset", _offset)("duration", _duration);
}

void StartScreen::Show() {
    if (RectTransform* tutorial = _tutorial.Get()) tutorial->gameObject().SetActive(true);
}

void StartScreen::Hide() {
    RectTransform* tutorial = _tutorial.Get();
    if (!tutorial) return;
    float x = tutorial->anchoredPosition.x;
    if (Button* b = _tutBtn.Get()) b->interactable = false;
    // The callback captures refs and checks each, so a panel or button destroyed meanwhile is
    // skipped.
    Ref<RectTransform> panel(tutorial);
    Ref<Button> button = _tutBtn;
    _slideTween =
        UiTween::AnchorPosX(*tutorial, x - _offset, _duration).SetEase("Flash").OnComplete([panel, button, x] {
            if (RectTransform* p = panel.Get()) {
                p->gameObject().SetActive(false);
                // From x 0 with offset 200 the slide ends at -200; restoring 0 lets Show find the
                // panel in place.
                p->anchoredPosition.x = x;
            }
            if (Button* b = button.Get()) b->interactable = true;
        });
}

}  // namespace Trevane
