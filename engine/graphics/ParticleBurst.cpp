/*
 * Spawns and moves a burst of particles on the CPU; RenderSystem reads the list while the
 * component is enabled. Play() appends, so a second burst joins whatever is still flying.
 */
#include "engine/graphics/ParticleBurst.h"

#include "engine/core/Archive.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"

#include <algorithm>

namespace Engine {

void ParticleBurst::OnEnable() { world().GetSystem<RenderSystem>().Add(this); }
void ParticleBurst::OnDisable() { world().GetSystem<RenderSystem>().Remove(this); }

void ParticleBurst::Serialize(Archive& a) {
    a("count", count)("speed", speed)("lifetime", lifetime)("size", size)("colors", colors)("playOnStart", playOnStart);
}

void ParticleBurst::OnBeforeFirstFrame() {
    if (playOnStart) Play();
}

void ParticleBurst::Play() {
    Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Vec3 dir = Random::OnUnitSphere();
        // Folds the lower half upward and lifts it, so each particle starts rising: y of -0.2
        // becomes 0.7 before normalising.
        dir.y = std::abs(dir.y) + 0.5f;
        // Cycles through the palette; an empty one must skip the modulo, which would divide by
        // zero.
        Color c = colors.empty() ? Color{} : colors[static_cast<std::size_t>(i) % colors.size()];
        _particles.push_back({origin, glm::normalize(dir) * speed * Random::Range(0.5f, 1.0f), c, 0});
    }
}

void ParticleBurst::OnFrame() {
    if (_particles.empty()) return;
    float dt = world().Time().deltaTime;
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y -= 9.81f * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.age > lifetime; });
}

}  // namespace Engine
