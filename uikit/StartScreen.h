#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace Trevane {

// Slides the tutorial panel away to the left (Hide) or puts it back (Show).
class StartScreen : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnDestroy() override { _slideTween.Kill(); }

    void Show();
    void Hide();

private:
    Engine::Ref<Engine::RectTransform> _tutorial;
    Engine::Ref<Engine::Button> _tutBtn;
    float _offset = 200;
    float _duration = 1;
    Engine::Tween _slideTween;
};

}  // namespace Trevane
