#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

#include <memory>

namespace Engine {

// The sea at its object's height, coloured by its material; drawn with the sky (RenderFrame's
// Sea), so it has no mesh. The first one enabled is drawn.
class SeaSurface : public Component {
public:
    std::shared_ptr<Material> sharedMaterial;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
