#include "uikit/SettingsPanel.h"

#include "engine/core/Archive.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "uikit/UiTween.h"

using namespace Engine;

namespace Trevane {

void SettingsPanel::Serialize(Archive& a) {
    a("verticalLayout", _verticalLayout)("canvasGroup", _canvasGroup)("openDuration", _openDuration)("ease", _ease);
}

void SettingsPanel::OpenClosePanel() {
    if (_isOpen)
        Hide();
    else
        Show();
}

void SettingsPanel::Show() {
    _isOpen = true;
    Animate(1);
}

void SettingsPanel::Hide() {
    _isOpen = false;
    Animate(0);
}

void SettingsPanel::SetupPanel() {
    // Scale y 0 flattens the layout without a tween, so an enabled panel starts closed.
    if (VerticalLayoutGroup* layout = _verticalLayout.Get()) layout->transform().SetLocalScale({1, 0, 1});
    _isOpen = false;
}

void SettingsPanel::Animate(float scaleY) {
    VerticalLayoutGroup* layout = _verticalLayout.Get();
    if (!layout) return;
    // Non-interactable at once: the tween itself only starts on the next frame.
    if (CanvasGroup* group = _canvasGroup.Get()) group->interactable = false;
    Ref<CanvasGroup> group = _canvasGroup;
    _scaleTween = UiTween::ScaleAxis(*layout, 1, scaleY, _openDuration).SetEase(_ease).OnComplete([group] {
        if (group) group->interactable = true;
    });
    std::erase_if(_running, [](const Tween& t) { return !t.IsActive(); });
    _running.push_back(_scaleTween);
}

void SettingsPanel::KillTweens() {
    bool animating = false;
    for (Tween& t : _running) {
        animating = animating || t.IsActive();
        t.Kill();
    }
    _running.clear();
    // Killed, the tween never completes: the group must not stay blocked.
    if (CanvasGroup* group = _canvasGroup.Get(); group && animating) group->interactable = true;
}

}  // namespace Trevane
