#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {

// A text label at its object's position, drawn facing the screen (gate operations).
class WorldText : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float pixelSize = 48;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace Engine
