#pragma once

#include "engine/render/MeshData.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// Splits each frame's shadow casters into a still layer, drawn into a map kept across frames,
// and the moving rest, drawn over a copy of it every frame: a race moves a few racers and
// blocks while hundreds of blocks and the islands stay put.
class ShadowCasterCache {
public:
    struct Caster {
        MeshId mesh = 0;
        glm::mat4 model{1.0f};
    };

    // True when the still layer must be drawn again, from StillCasters(): the light moved, a
    // caster in the layer moved or went, or many casters outside it stood still. The layer
    // then takes the casters that stood still since the last frame. Every other caster of the
    // frame is in MovingCasters().
    bool Update(const std::vector<Caster>& casters, const glm::mat4& lightViewProjection);
    // Indices into the casters given to the last Update.
    const std::vector<std::uint32_t>& StillCasters() const { return _stillIndices; }
    const std::vector<std::uint32_t>& MovingCasters() const { return _movingIndices; }
    // After an Update that asked for a new layer: true when all of it must be drawn (the light
    // moved, or there was no layer); otherwise it differs from the last one only where the
    // Changed() casters, those that left it or joined it, fall.
    bool WholeLayer() const { return _wholeLayer; }
    const std::vector<Caster>& Changed() const { return _changed; }

private:
    // By mesh, then by the model's bytes: a caster that stands still repeats them exactly.
    static bool Less(const Caster& a, const Caster& b);
    static bool Contains(const std::vector<Caster>& sorted, const Caster& caster);

    glm::mat4 _lightViewProjection{0.0f};
    std::vector<Caster> _layer;     // sorted by Less
    std::vector<Caster> _previous;  // last frame's casters, sorted by Less
    std::vector<Caster> _current;
    std::vector<Caster> _changed;  // sorted by Less
    bool _wholeLayer = true;
    std::vector<std::uint32_t> _stillIndices;
    std::vector<std::uint32_t> _movingIndices;
};

}  // namespace Engine
