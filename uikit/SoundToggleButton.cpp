/*
 * Binds a UI toggle and its sprite to the mute setting held by the audio settings manager. The
 * first frame copies the stored mute into the toggle and then subscribes; later changes go through
 * OnClick, which writes the setting and redraws the image from it.
 */
#include "uikit/SoundToggleButton.h"

#include "engine/ui/Toggle.h"
#include "framework/audio/AudioContainerExtensions.h"
#include "framework/audio/AudioSettingsManager.h"
#include "uikit/ImageSpriteToggle.h"

using namespace Engine;

namespace Trevane {

void SoundToggleButton::OnCreate() {
    _imageSpriteToggle = GetComponent<ImageSpriteToggle>();
    _toggle = GetComponent<Toggle>();
}

void SoundToggleButton::OnBeforeFirstFrame() {
    auto* master = Zarvik::AudioSettingsManager::Instance();
    Toggle* toggle = _toggle.Get();
    if (!master || !toggle) return;
    // Set without notifying, so that loading the state does not count as a change.
    toggle->SetIsOnWithoutNotify(master->Settings().Mute());
    Ref<SoundToggleButton> self(this);
    toggle->onValueChanged.Add([self](bool enabled) {
        if (self) self->OnClick(enabled);
    });
    // Inverted: muted (toggle on) gives the image false.
    UpdateImage(!toggle->isOn());
}

void SoundToggleButton::OnClick(bool) {
    auto* master = Zarvik::AudioSettingsManager::Instance();
    if (!master) return;
    Zarvik::SetMute(master, !master->Settings().Mute());
    UpdateImage(!master->Settings().Mute());
}

void SoundToggleButton::UpdateImage(bool enabled) {
    if (ImageSpriteToggle* image = _imageSpriteToggle.Get()) image->Toggle(enabled);
}

}  // namespace Trevane
