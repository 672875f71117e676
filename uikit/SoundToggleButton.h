#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Toggle;
}

namespace Trevane {

class ImageSpriteToggle;

// The master mute switch. Its toggle is on while the sound is muted; every change flips the
// stored mute, whatever the toggle says.
class SoundToggleButton : public Engine::Component {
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
