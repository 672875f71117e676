#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
}

namespace Vorn {

// "You are yellow" on its Text, and the swatch beside it in the player's colour: the colour
// is dealt anew each race, so the start page says which one is the player's.
class PlayerColourLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Image> swatch;

    void Serialize(Engine::Archive& a) override;
    void OnEnable() override;
};

}  // namespace Vorn
