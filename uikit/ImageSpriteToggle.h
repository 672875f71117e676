#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace Engine {
class Image;
}

namespace Trevane {

// Shows the on or the off sprite, swapping them behind a quick fade out and in. The image's
// sprite at creation is the "on" sprite.
class ImageSpriteToggle : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnDisable() override { _seq.Kill(); }

    void Toggle(bool isOn);

private:
    std::string _offTogglSprite;
    float _transitionDuration = 0.3f;
    std::string _transitionEase = "OutQuad";
    Engine::Ref<Engine::Image> _image;
    std::string _onToggleSprite;
    Engine::Sequence _seq;
};

}  // namespace Trevane
