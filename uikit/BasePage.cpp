#include "uikit/BasePage.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/UiTween.h"

using namespace Engine;

namespace Trevane {

void BasePage::Serialize(Archive& a) { a("fadeDuration", _fadeDuration)("ignoreTimeScale", _ignoreTimeScale); }

void BasePage::OnCreate() { _canvasGroup = GetComponent<CanvasGroup>(); }

// A page never shown yet has not been created, so its group is looked up on demand.
CanvasGroup* BasePage::Group() {
    if (!_canvasGroup) _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup) Log::Warning("{} has no CanvasGroup to fade", gameObject().name());
    return _canvasGroup.Get();
}

// The group turns non-interactable at once rather than when the tween starts on the next
// frame, so no press slips in between. A fade still running is stopped first: a hide's end
// would switch off a page shown again before it finished.
void BasePage::Show() {
    _fadeTween.Kill();
    gameObject().SetActive(true);
    CanvasGroup* group = Group();
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    Ref<CanvasGroup> ref(group);
    _fadeTween = UiTween::Fade(*group, 1, _fadeDuration).SetUpdate(_ignoreTimeScale).OnComplete([ref] {
        if (ref) ref->interactable = true;
    });
}

void BasePage::Hide() {
    _fadeTween.Kill();
    CanvasGroup* group = Group();
    if (!group) return;
    group->interactable = false;
    Ref<CanvasGroup> ref(group);
    Ref<GameObject> page(&gameObject());
    _fadeTween = UiTween::Fade(*group, 0, _fadeDuration).SetUpdate(_ignoreTimeScale).OnComplete([ref, page] {
        if (ref) ref->interactable = true;
        if (page) page->SetActive(false);
    });
}

}  // namespace Trevane
