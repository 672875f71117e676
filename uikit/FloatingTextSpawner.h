#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Zarvik {
class Pool;
}

namespace Trevane {

// Throws short texts from a pool: each drifts between two anchored positions while it
// fades out, and goes back to the pool when the fade ends.
class FloatingTextSpawner : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void Spawn(const std::string& text, Engine::Color color);

private:
    Engine::Ref<Zarvik::Pool> _pool;
    Engine::Vec2 _spawnAnchorPos{0, 0};
    Engine::Vec2 _floatEndAnchorPos{0, 0};
    float _moveDuration = 0;
    std::string _movingEase = "OutQuad";
    float _fadeDuration = 0;
    std::string _fadeEase = "OutQuad";
};

}  // namespace Trevane
