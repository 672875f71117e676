#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace Trevane {

// A full-screen page that fades in and out through the CanvasGroup on its own object;
// its controls take no input while it fades.
class BasePage : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnDisable() override { _fadeTween.Kill(); }

    virtual void Show();
    virtual void Hide();

private:
    Engine::CanvasGroup* Group();

    float _fadeDuration = 0.75f;
    bool _ignoreTimeScale = false;  // fades while the game's time stands still (a pause page)
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Tween _fadeTween;
};

}  // namespace Trevane
