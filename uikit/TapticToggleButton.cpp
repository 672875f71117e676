/*
 * Ties a UI toggle and its sprite to the haptic service's enabled flag. The first frame loads the
 * flag into the toggle, subscribes and draws the image; after that OnClick passes each new toggle
 * value to the service and the image.
 */
#include "uikit/TapticToggleButton.h"

#include "engine/ui/Toggle.h"
#include "framework/haptics/TapticManager.h"
#include "uikit/ImageSpriteToggle.h"

using namespace Engine;

namespace Trevane {

void TapticToggleButton::OnCreate() {
    _imageSpriteToggle = GetComponent<ImageSpriteToggle>();
    _toggle = GetComponent<Toggle>();
}

// Without a haptic service there is no state to show or change; the button stays as built.
void TapticToggleButton::OnBeforeFirstFrame() {
    auto* taptic = Zarvik::TapticManager::Instance();
    Toggle* toggle = _toggle.Get();
    if (!taptic || !toggle) return;
    // Loaded without notifying, so the value just read is not written back to the service.
    toggle->SetIsOnWithoutNotify(taptic->Enabled());
    Ref<TapticToggleButton> self(this);
    toggle->onValueChanged.Add([self](bool enabled) {
        if (self) self->OnClick(enabled);
    });
    UpdateImage(toggle->isOn());
}

void TapticToggleButton::OnClick(bool enabled) {
    if (auto* taptic = Zarvik::TapticManager::Instance()) taptic->SetEnabled(enabled);
    // Runs even if the service is gone, so the image still matches the toggle.
    UpdateImage(enabled);
}

void TapticToggleButton::UpdateImage(bool enabled) {
    if (ImageSpriteToggle* image = _imageSpriteToggle.Get()) image->Toggle(enabled);
}

}  // namespace Trevane
