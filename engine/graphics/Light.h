#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// The sun: a directional light shining along its object's forward axis, with shadows.
class Light : public Component {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.5f, 0.6f, 1};
    bool shadows = true;

    void Serialize(Archive& a) override;
};

}  // namespace Engine
