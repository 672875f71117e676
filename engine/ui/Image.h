#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

// A coloured rectangle, textured with a sprite from assets/sprites/<sprite>.png when set.
class Image : public Graphic {
public:
    std::string sprite;    // "" draws plain colour
    float fillAmount = 1;  // drawn from the left edge, 0…1

    void Serialize(Archive& a) override;
    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetFillAmount(float amount);
    // The file of a sprite in the asset folder: "coin" → "sprites/coin.png".
    static std::string SpriteFile(const std::string& name) { return "sprites/" + name + ".png"; }
};

}  // namespace Engine
