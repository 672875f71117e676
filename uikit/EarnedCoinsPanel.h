#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class Text;
}

namespace Trevane {

// A label that counts from the number it shows to a new one.
class EarnedCoinsPanel : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnDestroy() override { _updateTween.Kill(); }

    EarnedCoinsPanel& SetValue(int value);
    void AnimateTo(int value);
    void EXAMPLE();

private:
    Engine::Ref<Engine::Text> _txtValue;
    float _updateDuration = 0.3f;
    std::string _updateEase = "OutQuad";
    Engine::Tween _updateTween;
};

}  // namespace Trevane
