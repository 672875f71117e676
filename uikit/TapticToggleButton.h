#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Toggle;
}

namespace Trevane {

class ImageSpriteToggle;

// The haptic feedback switch; its toggle is on while haptics are on.
class TapticToggleButton : public Engine::Component {
public:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

    void OnClick(bool enabled);
    void UpdateImage(bool enabled);

private:
    Engine::Ref<ImageSpriteToggle> _imageSpriteToggle;
    Engine::Ref<Engine::Toggle> _toggle;
};

}  // namespace Trevane
