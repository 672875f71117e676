#pragma once

#include "framework/audio/AudioSettingsLayer.h"
#include "framework/audio/IAudioSettingsContainer.h"

#include <concepts>
#include <functional>

namespace Zarvik {

namespace Detail {
// The container's layer; null, with the warning "Container not found.", for an absent one.
AudioSettingsLayer* LayerOrWarn(IAudioSettingsContainer* container);
}  // namespace Detail

// Fluent writes on any layer owner; each returns the container it was given.
template <std::derived_from<IAudioSettingsContainer> T> T* SetVolume(T* container, float volume) {
    if (auto* layer = Detail::LayerOrWarn(container)) layer->SetVolume(volume);
    return container;
}

template <std::derived_from<IAudioSettingsContainer> T> T* SetMute(T* container, bool mute) {
    if (auto* layer = Detail::LayerOrWarn(container)) layer->SetMute(mute);
    return container;
}

template <std::derived_from<IAudioSettingsContainer> T> T* SetPause(T* container, bool pause) {
    if (auto* layer = Detail::LayerOrWarn(container)) layer->SetPause(pause);
    return container;
}

// `tweenerAction`, when given, gets the new tween at once to set easing, delay or callbacks.
template <std::derived_from<IAudioSettingsContainer> T>
T* TweenVolume(T* container, float volume, float duration,
               const std::function<void(Engine::Tween&)>& tweenerAction = {}) {
    if (auto* layer = Detail::LayerOrWarn(container)) {
        Engine::Tween tween = layer->TweenVolume(volume, duration);
        if (tweenerAction) tweenerAction(tween);
    }
    return container;
}

template <std::derived_from<IAudioSettingsContainer> T> T* StopTween(T* container) {
    if (auto* layer = Detail::LayerOrWarn(container)) layer->StopTween();
    return container;
}

}  // namespace Zarvik
