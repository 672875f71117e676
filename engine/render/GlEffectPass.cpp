#include "engine/render/GlEffectPass.h"

#include "engine/render/GlShaders.h"
#include "engine/render/GlVertexAttributes.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

namespace Engine {

GlEffectPass::~GlEffectPass() { glDeleteVertexArrays(1, &_vao); }

bool GlEffectPass::Init() {
    if (!_program.Build("effect", GlShaders::EffectVertex, GlShaders::EffectFragment)) return false;
    glGenVertexArrays(1, &_vao);
    _vertexBuffer.Create();
    glBindVertexArray(_vao);
    // Attribute pointers take the buffer bound at the time they are set, so this bind must come
    // before them; Draw then needs just the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    EnableFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    EnableFloatAttribute(1, 4, sizeof(Vertex), offsetof(Vertex, colour));
    EnableFloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, corner));
    glBindVertexArray(0);
    return true;
}

void GlEffectPass::AppendTrail(const TrailRibbon& trail, glm::vec3 eye) {
    const auto& points = trail.points;
    // A ribbon needs a segment, and the fade below divides by n - 1.
    if (points.size() < 2) return;
    const std::size_t n = points.size();
    glm::vec3 previousLeft{0.0f}, previousRight{0.0f};
    glm::vec4 previousColour{0.0f};
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, clamped at the
        // ends, so adjoining segments share an edge without gaps.
        glm::vec3 along = points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(along, eye - points[i].position);
        float length = glm::length(side);
        // A trail pointing straight at the eye, or repeated points, gives no sideways direction;
        // the ribbon pinches to zero width there instead of dividing by zero.
        side = length > 1e-6f ? side / length * (0.5f * points[i].width) : glm::vec3(0.0f);
        glm::vec4 colour = trail.colour;
        // Five points get 1, 0.75, 0.5, 0.25 and 0 times the trail's alpha.
        colour.a *= 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        glm::vec3 left = points[i].position - side, rightEdge = points[i].position + side;
        if (i > 0) {
            for (auto [p, c] : {std::pair{previousLeft, previousColour},
                                {previousRight, previousColour},
                                {rightEdge, colour},
                                {previousLeft, previousColour},
                                {rightEdge, colour},
                                {left, colour}})
                _vertices.push_back({p, c, glm::vec2(0.0f)});
        }
        previousLeft = left;
        previousRight = rightEdge;
        previousColour = colour;
    }
}

// The corner runs from -1 to 1 across the quad, giving the shader a position within the particle;
// trails carry zero throughout.
void GlEffectPass::AppendParticle(const Particle& particle, glm::vec3 right, glm::vec3 up) {
    const glm::vec3 r = right * (0.5f * particle.size);
    const glm::vec3 u = up * (0.5f * particle.size);
    const glm::vec3 p = particle.position;
    const Vertex quad[4] = {{p - r - u, particle.colour, {-1, -1}},
                            {p + r - u, particle.colour, {1, -1}},
                            {p + r + u, particle.colour, {1, 1}},
                            {p - r + u, particle.colour, {-1, 1}}};
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back(quad[i]);
}

void GlEffectPass::Draw(const RenderFrame& frame, RenderStats& stats, GlState& state) {
    _vertices.clear();
    const glm::mat4& view = frame.camera.view;
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
    for (const TrailRibbon& trail : frame.trails) AppendTrail(trail, eye);
    for (const Particle& particle : frame.particles) AppendParticle(particle, right, up);
    if (_vertices.empty()) return;

    glBindVertexArray(_vao);
    _vertexBuffer.Upload(_vertices.data(), _vertices.size() * sizeof(Vertex));
    _program.Use();
    _program.Set("uViewProjection", frame.camera.projection * view);
    _program.Set("uCamera", frame.camera.position);
    _program.Set("uFog", frame.fog.enabled ? 1 : 0);
    _program.Set("uFogColour", frame.fog.colour);
    _program.Set("uFogRange", glm::vec2(frame.fog.start, frame.fog.end));
    state.Enable(GlCapability::DepthTest, true);
    state.DepthMask(false);
    state.Enable(GlCapability::Blend, true);
    state.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    ++stats.drawCalls;
    stats.triangles += _vertices.size() / 3;
    state.DepthMask(true);
}

}  // namespace Engine
