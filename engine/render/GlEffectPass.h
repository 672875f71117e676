#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/GlState.h"
#include "engine/render/GlStreamBuffer.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

struct RenderStats;

// Trails and particles: camera-facing, blended, fogged, in one draw after the meshes.
class GlEffectPass {
public:
    GlEffectPass() = default;
    ~GlEffectPass();
    GlEffectPass(const GlEffectPass&) = delete;
    GlEffectPass& operator=(const GlEffectPass&) = delete;

    bool Init();
    // Sets its blending and depth through `state`, which it leaves writing depth.
    void Draw(const RenderFrame& frame, RenderStats& stats, GlState& state);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 colour;
        glm::vec2 corner;
    };

    // A ribbon along the points, widening by their width and fading to the last.
    void AppendTrail(const TrailRibbon& trail, glm::vec3 eye);
    void AppendParticle(const Particle& particle, glm::vec3 right, glm::vec3 up);

    GlProgram _program;
    unsigned _vao = 0;
    GlStreamBuffer _vertexBuffer;
    std::vector<Vertex> _vertices;
};

}  // namespace Engine
