#pragma once

#include "engine/core/Math.h"
#include "engine/core/Resource.h"
#include "engine/graphics/SkySettings.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
}  // namespace Engine

namespace Vorn {

// A level's look (assets/resources/themes/<Name>.json): the sky's gradient, the haze, and the
// colour each of the course's shared materials is drawn in on that level. Every field must be
// given, so a theme never silently keeps another level's look.
class LevelTheme : public Engine::Resource {
public:
    // One shared material of the course ("materials/Grass") and its colour on this level.
    struct Paint {
        std::shared_ptr<Engine::Material> material;
        Engine::Color color;

        void Serialize(Engine::Archive& a);
    };

    Engine::Color skyTop, skyHorizon, fogColor;
    float fogStart = 0, fogEnd = 0;
    std::vector<Paint> palette;

    void Serialize(Engine::Archive& a) override;

    Engine::SkySettings Sky() const { return {skyTop, skyHorizon, fogColor, fogStart, fogEnd}; }
};

}  // namespace Vorn
