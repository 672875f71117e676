#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

// A one-shot burst of coloured particles thrown up from the object (confetti at the finish).
class ParticleBurst : public Component {
public:
    int count = 60;
    float speed = 6;
    float lifetime = 2;
    float size = 0.15f;
    std::vector<Color> colors{{1, 1, 1, 1}};
    bool playOnStart = false;

    struct Particle {
        Vec3 position, velocity;
        Color color;
        float age;
    };

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void Play();
    bool isPlaying() const { return !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }

private:
    std::vector<Particle> _particles;
};

}  // namespace Engine
