#pragma once

#include "engine/core/Component.h"

namespace Vorn {

// A ring on the ground under the player's racer in its colour, all race long, so the racer
// that is the player's stands out among four alike. Colours its object's MeshRenderer once
// the colours are dealt.
class PlayerRing : public Engine::Component {
public:
    float glow = 0.35f;  // share of the colour given as emission, so it reads in shadow

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
};

}  // namespace Vorn
