#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlVertexAttributes.h"
#include "engine/render/LabelPlacement.h"
#include "engine/render/MeshBuilder.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>

namespace Engine {

namespace {

constexpr GLuint kInstanceAttribute = 3;  // model matrix columns 3..6, colour 7, emission 8
constexpr float kOpaqueAlpha = 0.999f;
constexpr GLenum NoColour = GL_NONE;  // a depth-only framebuffer's one draw buffer

// A mesh's bounding sphere in the world: centre, radius.
glm::vec4 WorldBounds(glm::vec3 centre, float radius, const glm::mat4& model) {
    const glm::mat3 axes(model);
    const float scale = std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
    return glm::vec4(glm::vec3(model * glm::vec4(centre, 1.0f)), radius * scale);
}

// Texel rects as x0, y0, x1, y1, the ends excluded.
bool Overlap(glm::ivec4 a, glm::ivec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// Adds a rect to a list, merged with those it touches: a racer's parts overlap, and one copy
// or one redraw serves the lot.
void MergeRect(std::vector<glm::ivec4>& rects, glm::ivec4 rect) {
    for (auto it = rects.begin(); it != rects.end();) {
        if (it->x > rect.z || rect.x > it->z || it->y > rect.w || rect.y > it->w) {
            ++it;
            continue;
        }
        rect = glm::ivec4(glm::min(glm::ivec2(rect), glm::ivec2(*it)),
                          glm::max(glm::ivec2(rect.z, rect.w), glm::ivec2(it->z, it->w)));
        rects.erase(it);
        it = rects.begin();
    }
    rects.push_back(rect);
}

}  // namespace

// The UI is built from the fonts, so the class must declare _fonts before _ui.
GlRenderer::GlRenderer(const GlRendererOptions& options)
    : _options(options), _fonts(options.fontDirectory), _ui(_fonts) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(options));
    // A failed Init destroys the half-built renderer on return, so callers get a complete one or
    // null.
    if (!renderer->Init()) return nullptr;
    return renderer;
}

GlRenderer::~GlRenderer() {
    for (const GpuMesh& mesh : _meshes) {
        for (const VertexArray& array : mesh.arrays) glDeleteVertexArrays(1, &array.id);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowTexture);
    glDeleteFramebuffers(1, &_stillFbo);
    glDeleteRenderbuffers(1, &_stillDepth);
}

bool GlRenderer::Init() {
    for (int variant = 0; variant < 8; ++variant) {
        const std::string defines = fmt::format("#define SHADOWS {}\n#define FOG {}\n#define MARKS {}\n", variant & 1,
                                                (variant >> 1) & 1, (variant >> 2) & 1);
        const std::string vertex = defines + GlShaders::MeshVertex;
        const std::string fragment = defines + GlShaders::MeshFragment;
        _meshPrograms[variant] = std::make_unique<GlProgram>();
        if (!_meshPrograms[variant]->Build(fmt::format("mesh {}", variant), vertex.c_str(), fragment.c_str()))
            return false;
        _meshPrograms[variant]->Use();
        if (variant & 1) _meshPrograms[variant]->Set("uShadowMap", 1);
    }
    if (!_depthProgram.Build("depth", GlShaders::DepthVertex, GlShaders::DepthFragment) || !_effects.Init() ||
        !_ui.Init())
        return false;
    for (int sea = 0; sea < 2; ++sea) {
        const std::string fragment = fmt::format("#define SEA {}\n", sea) + GlShaders::SkyFragment;
        if (!_skyPrograms[sea].Build(sea ? "sky and sea" : "sky", GlShaders::SkyVertex, fragment.c_str())) return false;
    }

    _instanceBuffer.Create();
    glGenVertexArrays(1, &_emptyVao);
    for (MeshId id = 0; id < BuiltinMesh::Count; ++id) CreateMesh(MeshBuilder::Builtin(id));

    if (!InitShadowMaps()) return false;
    WarmUp();
    return true;
}

// The shadow map and its still layer, square, at least 64 texels a side.
bool GlRenderer::InitShadowMaps() {
    const int size = std::max(64, _options.shadowMapSize);
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // WebGL has no border colour: the shader counts beyond the map's edge as unshadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    glDrawBuffers(1, &NoColour);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenRenderbuffers(1, &_stillDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _stillDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size, size);
    glGenFramebuffers(1, &_stillFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _stillFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _stillDepth);
    glDrawBuffers(1, &NoColour);
    glReadBuffer(GL_NONE);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("GlRenderer: a shadow framebuffer is incomplete");
        return false;
    }
    _options.shadowMapSize = size;
    return true;
}

// The software GL builds the machine code for a program the first time it draws with it in
// a given state, which stalled a level's first frame. A tiny frame as a race draws it
// (shadows, fog, marks, blending, effects, labels, UI), through the same path, pays that here.
void GlRenderer::WarmUp() {
    RenderFrame frame;
    frame.camera =
        CameraView::Perspective({0, 3, -4}, CameraView::LookRotation({0, -3, 4}), 60.0f, 0.3f, 20.0f, glm::vec2(8.0f));
    frame.light.shadowHalfExtent = 4.0f;
    for (const FaceMark mark : {FaceMark::None, FaceMark::Square})
        for (const float alpha : {1.0f, 0.5f}) {
            MeshInstance cube;
            const glm::vec3 at(alpha - 1.0f, 0.0f, mark == FaceMark::None ? 0.0f : 1.0f);
            cube.model = glm::translate(glm::mat4(1.0f), at);
            cube.colour.a = alpha;
            cube.mark = mark;
            frame.meshes.push_back(cube);
        }
    frame.trails.push_back({{{{0, 1, 0}, 0.2f}, {{0.5f, 1, 0}, 0.2f}}, glm::vec4(1.0f)});
    frame.particles.push_back({{0, 1, 0}, 0.3f, glm::vec4(1.0f)});
    frame.labels.push_back({"1", {0, 1, 0}});
    frame.ui.emplace_back(UiQuad{glm::vec2(4.0f), glm::vec2(4.0f), glm::vec4(0.5f)});
    frame.fog.enabled = true;
    frame.sea.enabled = true;
    frame.sea.level = -1.0f;
    Draw(frame);
    glFlush();
    _stats = {};
}

MeshId GlRenderer::CreateMesh(const MeshData& data) {
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    if (!data.vertices.empty()) {
        glm::vec3 low(data.vertices[0].position), high(low);
        for (const MeshVertex& v : data.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        mesh.centre = 0.5f * (low + high);
        for (const MeshVertex& v : data.vertices)
            mesh.radius = std::max(mesh.radius, glm::distance(v.position, mesh.centre));
    }
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    for (VertexArray& array : mesh.arrays) {
        glGenVertexArrays(1, &array.id);
        glBindVertexArray(array.id);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
        if (&array == &mesh.arrays.front()) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
        }
        EnableFloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        EnableFloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        EnableFloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
        for (GLuint i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(kInstanceAttribute + i);
            glVertexAttribDivisor(kInstanceAttribute + i, 1);
        }
    }
    glBindVertexArray(0);
    _meshes.push_back(mesh);
    return static_cast<MeshId>(_meshes.size() - 1);
}

// The order matters: culling fills the bounds, the visible and caster lists and the camera depths;
// batching sorts by those depths; OrderCasters then overwrites _depths with depths from the light.
void GlRenderer::BuildBatches(const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    _instances.clear();
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
    CullMeshes(frame, lightViewProjection);
    BatchVisibleMeshes(frame);
    OrderCasters(frame, lightViewProjection);
}

// What clipping would drop is dropped here, before the GL transforms and bins it.
void GlRenderer::CullMeshes(const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    const auto& meshes = frame.meshes;
    const glm::mat4& view = frame.camera.view;
    const Frustum cameraFrustum(frame.camera.projection * view);
    const Frustum lightFrustum(lightViewProjection);
    _bounds.resize(meshes.size());
    _depths.resize(meshes.size());
    _order.clear();
    _casterOrder.clear();
    for (std::uint32_t i = 0; i < meshes.size(); ++i) {
        const MeshInstance& m = meshes[i];
        if (m.mesh >= _meshes.size() || !(m.colour.a > 0.0f)) continue;
        const GpuMesh& mesh = _meshes[m.mesh];
        _bounds[i] = WorldBounds(mesh.centre, mesh.radius, m.model);
        const glm::vec3 centre(_bounds[i]);
        const float radius = _bounds[i].w;
        if (cameraFrustum.Intersects(centre, radius)) _order.push_back(i);
        if (frame.light.shadows && m.castShadows && m.colour.a >= kOpaqueAlpha &&
            lightFrustum.Intersects(centre, radius))
            _casterOrder.push_back(i);
    }
    for (std::uint32_t i : _order) _depths[i] = -(view * glm::vec4(glm::vec3(_bounds[i]), 1.0f)).z;
}

// By batch, then near to far within it (by `_depths`): hidden fragments then fail the early
// depth test unshaded.
bool GlRenderer::BatchNearFirst(const RenderFrame& frame, std::uint32_t a, std::uint32_t b) const {
    const MeshInstance& x = frame.meshes[a];
    const MeshInstance& y = frame.meshes[b];
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    // Marks split batches only by being present or not, as that selects the shader variant; which
    // mark it is travels with the instance.
    if ((x.mark != FaceMark::None) != (y.mark != FaceMark::None)) return x.mark == FaceMark::None;
    return _depths[a] < _depths[b];
}

void GlRenderer::BatchVisibleMeshes(const RenderFrame& frame) {
    const auto& meshes = frame.meshes;
    const auto firstTransparent = std::stable_partition(
        _order.begin(), _order.end(), [&](std::uint32_t i) { return meshes[i].colour.a >= kOpaqueAlpha; });
    std::sort(_order.begin(), firstTransparent,
              [&](std::uint32_t a, std::uint32_t b) { return BatchNearFirst(frame, a, b); });
    // Blended meshes go back to front; runs of one mesh still share a draw.
    std::stable_sort(firstTransparent, _order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return _depths[a] > _depths[b]; });
    for (auto it = _order.begin(); it != _order.end(); ++it) {
        const MeshInstance& m = meshes[*it];
        const bool marked = m.mark != FaceMark::None;
        const BatchList list = it < firstTransparent ? Opaque : Transparent;
        std::vector<Batch>& batches = list == Opaque ? _opaque : _transparent;
        if (batches.empty() || batches.back().mesh != m.mesh || batches.back().marked != marked)
            batches.push_back({m.mesh, marked, list, _instances.size(), 0});
        ++batches.back().count;
        _instances.push_back(
            {m.model, m.colour, glm::vec4(m.emissive ? m.emission : glm::vec3(0.0f), static_cast<float>(m.mark))});
    }
}

// Batched as the lit pass batches them, near to far from the light.
void GlRenderer::OrderCasters(const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    if (_casterOrder.empty()) return;
    // The light's projection is orthographic, so w is 1 and clip z serves as depth without a
    // divide.
    for (std::uint32_t i : _casterOrder) _depths[i] = (lightViewProjection * glm::vec4(glm::vec3(_bounds[i]), 1.0f)).z;
    std::sort(_casterOrder.begin(), _casterOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return BatchNearFirst(frame, a, b); });
    // _casters runs parallel to _casterOrder: the positions the shadow cache hands back are looked
    // up in _casterOrder by AppendCasterBatches and RecordMovedRects.
    for (std::uint32_t i : _casterOrder) _casters.push_back({frame.meshes[i].mesh, frame.meshes[i].model});
}

void GlRenderer::AppendCasterBatches(const RenderFrame& frame, const std::vector<std::uint32_t>& casters,
                                     BatchList list, std::vector<Batch>& batches) {
    const std::size_t first = batches.size();
    for (std::uint32_t k : casters) {
        const MeshInstance& m = frame.meshes[_casterOrder[k]];
        const bool marked = m.mark != FaceMark::None;
        if (batches.size() == first || batches.back().mesh != m.mesh || batches.back().marked != marked)
            batches.push_back({m.mesh, marked, list, _instances.size(), 0});
        ++batches.back().count;
        _instances.push_back({m.model, glm::vec4(0.0f), glm::vec4(0.0f)});
    }
}

// A block picked up or put down changes the layer only around it: there the layer is cleared
// and drawn again with the still casters that reach it, which costs a CPU rasteriser far less
// than the whole map. A moved light, or changes over much of the map, draw all of it.
void GlRenderer::PlanStillLayer(const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    const int size = _options.shadowMapSize;
    const glm::ivec4 whole(0, 0, size, size);
    _stillRegions.clear();
    _stillBatches.clear();
    std::vector<glm::ivec4> rects;
    long long area = 0;
    if (!_shadowCache.WholeLayer()) {
        for (const ShadowCasterCache::Caster& caster : _shadowCache.Changed()) {
            const GpuMesh& mesh = _meshes[caster.mesh];
            if (const auto rect = ShadowRect(WorldBounds(mesh.centre, mesh.radius, caster.model), lightViewProjection))
                MergeRect(rects, *rect);
        }
        for (const glm::ivec4& r : rects) area += static_cast<long long>(r.z - r.x) * (r.w - r.y);
    }
    if (_shadowCache.WholeLayer() || area * 4 > static_cast<long long>(size) * size) rects.assign(1, whole);
    for (const glm::ivec4& rect : rects) {
        const std::vector<std::uint32_t>* casters = &_shadowCache.StillCasters();
        if (rect != whole) {
            _regionCasters.clear();
            for (std::uint32_t k : *casters) {
                const auto reach = ShadowRect(_bounds[_casterOrder[k]], lightViewProjection);
                if (reach && Overlap(*reach, rect)) _regionCasters.push_back(k);
            }
            casters = &_regionCasters;
        }
        const std::size_t first = _stillBatches.size();
        AppendCasterBatches(frame, *casters, StillCasters, _stillBatches);
        _stillRegions.push_back({rect, first, _stillBatches.size() - first});
        // Copied to the map with the texels last frame's moving casters covered.
        MergeRect(_movedRects, rect);
    }
}

void GlRenderer::UploadInstances() {
    // With no instances there is no batch to draw this frame either.
    if (_instances.empty()) return;
    _instanceBuffer.Upload(_instances.data(), _instances.size() * sizeof(InstanceData));
}

void GlRenderer::DrawBatch(const Batch& batch) {
    GpuMesh& mesh = _meshes[batch.mesh];
    VertexArray& array = mesh.arrays[2 * batch.list + (batch.marked ? 1 : 0)];
    glBindVertexArray(array.id);
    // Refilling the buffer keeps its name, so pointers set in an earlier frame still hold.
    const std::size_t base = batch.first * sizeof(InstanceData);
    if (array.instanceBase != base) {
        array.instanceBase = base;
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Id());
        const std::size_t stride = sizeof(InstanceData);
        for (GLuint column = 0; column < 4; ++column)
            PointFloatAttribute(kInstanceAttribute + column, 4, stride,
                                base + offsetof(InstanceData, model) + column * sizeof(glm::vec4));
        PointFloatAttribute(kInstanceAttribute + 4, 4, stride, base + offsetof(InstanceData, colour));
        PointFloatAttribute(kInstanceAttribute + 5, 4, stride, base + offsetof(InstanceData, emissionMark));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<std::uint64_t>(mesh.indexCount / 3) * batch.count;
}

glm::mat4 GlRenderer::LightViewProjection(const DirectionalLight& light) const {
    // The view is placed at the origin, so it depends on the light's direction alone and the
    // centre can be snapped in light space.
    const glm::mat4 view = CameraView::ViewMatrix(glm::vec3(0.0f), CameraView::LookRotation(light.direction));
    // The map moves in steps of an eighth of its extent, a whole number of texels, and covers
    // that much more: the still casters' layer lasts while the centre moves within a step,
    // and shadow edges do not crawl.
    const float extent = std::max(light.shadowHalfExtent, 0.01f) * (1.0f + 1.0f / 16.0f);
    // With a half extent of 16 and a map of 1024, extent is 17, a texel about 0.033 units, and the
    // step 64 texels or 2.125 units.
    const float texel = 2.0f * extent / static_cast<float>(_options.shadowMapSize);
    const float step = std::max(1.0f, std::round(extent / 8.0f / texel)) * texel;
    // Depth is snapped along with x and y, so the whole matrix stays identical within a step; a
    // drifting near plane would alter the stored depths.
    const glm::vec3 centre = glm::round(glm::vec3(view * glm::vec4(light.shadowCentre, 1.0f)) / step) * step;
    const float depth = -centre.z;
    return glm::ortho(centre.x - extent, centre.x + extent, centre.y - extent, centre.y + extent, depth - 2.0f * extent,
                      depth + 2.0f * extent) *
           view;
}

void GlRenderer::DrawCasters(std::span<const Batch> batches) {
    glViewport(0, 0, _options.shadowMapSize, _options.shadowMapSize);
    _state.Enable(GlCapability::DepthTest, true);
    _state.DepthMask(true);
    // Back faces only: half the triangles, and the depth gap to lit front faces hides acne.
    _state.Enable(GlCapability::CullFace, true);
    _state.FrontFace(GL_CW);
    _state.CullFace(GL_FRONT);
    _state.Enable(GlCapability::PolygonOffsetFill, true);
    _state.PolygonOffset(1.5f, 3.0f);
    for (const Batch& batch : batches) DrawBatch(batch);
    _state.Enable(GlCapability::PolygonOffsetFill, false);
    _state.Enable(GlCapability::CullFace, false);
    _state.CullFace(GL_BACK);
}

void GlRenderer::CopyStillLayer(glm::ivec4 rect) {
    _state.BindFramebuffer(GL_READ_FRAMEBUFFER, _stillFbo);
    _state.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _shadowFbo);
    glBlitFramebuffer(rect.x, rect.y, rect.z, rect.w, rect.x, rect.y, rect.z, rect.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

// The map is the still layer with the moving casters drawn over it; each frame the texels they
// covered the frame before are copied back from the layer, far less than clearing and drawing
// every caster again.
void GlRenderer::DrawShadowMap(const glm::mat4& lightViewProjection, bool redrawStill) {
    const int size = _options.shadowMapSize;
    _depthProgram.Use();
    _depthProgram.Set("uLightViewProjection", lightViewProjection);
    if (redrawStill) {
        _state.BindFramebuffer(GL_FRAMEBUFFER, _stillFbo);
        _state.DepthMask(true);
        for (const StillRegion& region : _stillRegions) {
            const glm::ivec4 r = region.rect;
            const bool part = r != glm::ivec4(0, 0, size, size);
            if (part) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(r.x, r.y, r.z - r.x, r.w - r.y);
            }
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(std::span(_stillBatches).subspan(region.firstBatch, region.batchCount));
            if (part) glDisable(GL_SCISSOR_TEST);
        }
    }
    for (const glm::ivec4& rect : _movedRects) CopyStillLayer(rect);
    _movedRects.clear();
    if (_movingBatches.empty()) return;

    _state.BindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    DrawCasters(_movingBatches);
    RecordMovedRects(lightViewProjection);
}

// A caster's texels lie within its bounding circle in the light's view, plus the filter's reach.
void GlRenderer::RecordMovedRects(const glm::mat4& lightViewProjection) {
    for (std::uint32_t k : _shadowCache.MovingCasters())
        if (const auto rect = ShadowRect(_bounds[_casterOrder[k]], lightViewProjection)) MergeRect(_movedRects, *rect);
}

std::optional<glm::ivec4> GlRenderer::ShadowRect(glm::vec4 bounds, const glm::mat4& lightViewProjection) const {
    const int size = _options.shadowMapSize;
    const glm::vec3 across(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]);
    const float texelsPerUnit = 0.5f * static_cast<float>(size) * glm::length(across);
    const glm::vec4 clip = lightViewProjection * glm::vec4(glm::vec3(bounds), 1.0f);
    const glm::vec2 centre = (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(size);
    const float reach = bounds.w * texelsPerUnit + 2.0f;
    const glm::ivec2 low = glm::clamp(glm::ivec2(glm::floor(centre - reach)), 0, size);
    const glm::ivec2 high = glm::clamp(glm::ivec2(glm::ceil(centre + reach)), 0, size);
    if (low.x >= high.x || low.y >= high.y) return std::nullopt;
    return glm::ivec4(low, high);
}

// Drawn after the opaque meshes at the far plane, so only the pixels they leave get shaded.
void GlRenderer::DrawSky(const RenderFrame& frame) {
    _state.Enable(GlCapability::CullFace, false);
    _state.Enable(GlCapability::DepthTest, true);
    _state.DepthFunc(GL_LEQUAL);
    _state.DepthMask(false);
    // From below the sea is not seen.
    const bool sea = frame.sea.enabled && frame.camera.position.y > frame.sea.level;
    const GlProgram& program = _skyPrograms[sea ? 1 : 0];
    program.Use();
    program.Set("uInverseViewProjection", glm::inverse(frame.camera.projection * frame.camera.view));
    program.Set("uCamera", frame.camera.position);
    program.Set("uTop", frame.sky.top);
    program.Set("uHorizon", frame.sky.horizon);
    if (sea) {
        const DirectionalLight& light = frame.light;
        const float facing = std::max(-glm::normalize(light.direction).y, 0.0f);
        program.Set("uSeaColour", frame.sea.colour * (light.ambient + light.colour * light.intensity * facing));
        program.Set("uFogColour", frame.fog.colour);
        const float height = frame.camera.position.y - frame.sea.level;
        const float range = std::max(frame.fog.end - frame.fog.start, 1e-4f);
        program.Set("uSeaHaze",
                    frame.fog.enabled ? glm::vec2(height / range, -frame.fog.start / range) : glm::vec2(0.0f));
    }
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    _state.DepthFunc(GL_LESS);
    ++_stats.drawCalls;
    ++_stats.triangles;
}

// Sets the same uniforms for all variants; those a variant lacks are ignored. The light's
// direction must not be zero, as it is normalised here.
const GlProgram& GlRenderer::UseMeshProgram(int variant, const RenderFrame& frame,
                                            const glm::mat4& lightViewProjection) {
    const GlProgram& program = *_meshPrograms[variant];
    const DirectionalLight& light = frame.light;
    program.Use();
    program.Set("uViewProjection", frame.camera.projection * frame.camera.view);
    program.Set("uLightViewProjection", lightViewProjection);
    // Equals one and a half texels of a map spanning twice the half extent: 0.047 units for 16 on
    // 1024.
    program.Set("uNormalBias", 3.0f * light.shadowHalfExtent / static_cast<float>(_options.shadowMapSize));
    program.Set("uShadowStrength", std::clamp(light.shadowStrength, 0.0f, 1.0f));
    program.Set("uToLight", -glm::normalize(light.direction));
    program.Set("uLightColour", light.colour * light.intensity);
    program.Set("uAmbient", light.ambient);
    program.Set("uCamera", frame.camera.position);
    program.Set("uFogColour", frame.fog.colour);
    program.Set("uFogRange", glm::vec2(frame.fog.start, frame.fog.end));
    return program;
}

void GlRenderer::DrawMeshes(const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    const int baseVariant = (frame.light.shadows ? 1 : 0) | (frame.fog.enabled ? 2 : 0);
    int current = -1;
    auto draw = [&](const Batch& batch) {
        const int variant = baseVariant | (batch.marked ? 4 : 0);
        if (variant != current) {
            UseMeshProgram(variant, frame, lightViewProjection);
            current = variant;
        }
        DrawBatch(batch);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    _state.Enable(GlCapability::DepthTest, true);
    _state.DepthFunc(GL_LESS);
    _state.DepthMask(true);
    _state.Enable(GlCapability::CullFace, true);
    _state.CullFace(GL_BACK);
    _state.FrontFace(GL_CW);  // the view matrix mirrors z, which turns outward faces clockwise
    _state.Enable(GlCapability::Blend, false);
    for (const Batch& batch : _opaque) draw(batch);
    DrawSky(frame);
    current = -1;

    _state.Enable(GlCapability::CullFace, true);
    _state.Enable(GlCapability::Blend, true);
    _state.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _state.DepthMask(false);
    for (const Batch& batch : _transparent) draw(batch);
    _state.DepthMask(true);
    _state.Enable(GlCapability::CullFace, false);
}

void GlRenderer::Draw(const RenderFrame& frame) {
    _stats = {};
    _screenSize = glm::max(glm::ivec2(frame.camera.screenSize), glm::ivec2(1));
    const glm::mat4 lightViewProjection = frame.light.shadows ? LightViewProjection(frame.light) : glm::mat4(1.0f);
    BuildBatches(frame, lightViewProjection);
    bool redrawStill = false;
    if (frame.light.shadows) {
        redrawStill = _shadowCache.Update(_casters, lightViewProjection);
        if (redrawStill) PlanStillLayer(frame, lightViewProjection);
        _movingBatches.clear();
        AppendCasterBatches(frame, _shadowCache.MovingCasters(), MovingCasters, _movingBatches);
    }
    UploadInstances();
    if (frame.light.shadows) DrawShadowMap(lightViewProjection, redrawStill);

    _state.BindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _screenSize.x, _screenSize.y);
    _state.DepthMask(true);
    // No colour clear: the sky covers every pixel no opaque mesh does.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawMeshes(frame, lightViewProjection);
    _effects.Draw(frame, _stats, _state);

    _state.Enable(GlCapability::DepthTest, false);
    _state.Enable(GlCapability::Blend, true);
    _state.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _ui.Begin(glm::vec2(_screenSize));
    AddWorldLabels(frame);
    for (const UiItem& item : frame.ui) std::visit([this](const auto& element) { _ui.Add(element); }, item);
    _ui.Draw(_stats);
    _state.Enable(GlCapability::Blend, false);
    glBindVertexArray(0);
}

void GlRenderer::AddWorldLabels(const RenderFrame& frame) {
    for (const WorldLabel& label : frame.labels) {
        const glm::vec2 size = _fonts.MeasureText(label.text, label.pixelSize, label.style);
        const std::optional<glm::vec2> screen = LabelPlacement::Place(label, size, frame.camera, frame.ui);
        if (!screen) continue;
        UiText text;
        text.text = label.text;
        text.pixelSize = label.pixelSize;
        text.style = label.style;
        text.align = TextAlign::Centre;
        text.verticalAlign = TextVerticalAlign::Middle;
        // A dark rim keeps the label readable over sky, grass and blocks alike.
        const float rim = LabelPlacement::Rim(label.pixelSize);
        text.colour = glm::vec4(0.04f, 0.06f, 0.14f, 0.7f * label.colour.a);
        for (glm::vec2 corner :
             {glm::vec2(rim, rim), glm::vec2(-rim, rim), glm::vec2(rim, -rim), glm::vec2(-rim, -rim)}) {
            text.position = *screen + corner;
            _ui.Add(text);
        }
        text.position = *screen;
        text.colour = label.colour;
        _ui.Add(text);
    }
}

bool GlRenderer::Screenshot(const std::string& pngPath) {
    if (_screenSize.x <= 0 || _screenSize.y <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(_screenSize.x * _screenSize.y * 3));
    _state.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _screenSize.x, _screenSize.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::error_code error;
    std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    stbi_flip_vertically_on_write(1);
    const bool written =
        stbi_write_png(pngPath.c_str(), _screenSize.x, _screenSize.y, 3, pixels.data(), _screenSize.x * 3) != 0;
    stbi_flip_vertically_on_write(0);
    if (!written) Log::Error("Renderer: cannot write screenshot {}", pngPath);
    return written;
}

}  // namespace Engine
