#pragma once

#include "engine/render/FontLibrary.h"
#include "engine/render/GlEffectPass.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlState.h"
#include "engine/render/GlStreamBuffer.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowCasterCache.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct GlRendererOptions {
    int shadowMapSize = 1024;
    std::string fontDirectory = VORN_FONT_DIR;
};

// OpenGL 3.3 core renderer. Create it, use it and destroy it with the window's GL context current.
class GlRenderer final : public Renderer {
public:
    // Null when a shader fails to build (logged).
    static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options = {});
    ~GlRenderer() override;

    void Draw(const RenderFrame& frame) override;
    RenderStats Stats() const override { return _stats; }
    MeshId CreateMesh(const MeshData& mesh) override;
    SpriteId LoadSprite(const std::string& pngPath) override { return _ui.LoadSprite(pngPath); }
    glm::ivec2 SpriteSize(SpriteId sprite) const override { return _ui.SpriteSize(sprite); }
    glm::vec2 MeasureText(std::string_view text, float pixelSize, FontStyle style = FontStyle::Regular) override {
        return _fonts.MeasureText(text, pixelSize, style);
    }
    float LineHeight(float pixelSize, FontStyle style = FontStyle::Regular) override {
        return _fonts.LineHeight(pixelSize, style);
    }
    bool Screenshot(const std::string& pngPath) override;

private:
    // Which of a mesh's vertex arrays a batch draws with: one per list of batches, marked or
    // not, so each keeps its instance pointers from frame to frame while the layout holds.
    enum BatchList : std::uint8_t { Opaque, Transparent, StillCasters, MovingCasters, ListCount };
    struct VertexArray {
        unsigned id = 0;
        // Where in the instance buffer its instance attributes point.
        std::size_t instanceBase = SIZE_MAX;
    };
    struct GpuMesh {
        std::array<VertexArray, 2 * ListCount> arrays;  // by list, then marked
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
        glm::vec3 centre{0.0f};  // bounding sphere in mesh space
        float radius = 0.0f;
    };
    // Per-instance attributes, as the mesh shaders read them.
    struct InstanceData {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec4 emissionMark;  // rgb emission, w face mark
    };
    // Part of the still layer to draw again, cleared and drawn with the casters reaching it.
    struct StillRegion {
        glm::ivec4 rect;  // x0, y0, x1, y1
        std::size_t firstBatch = 0;
        std::size_t batchCount = 0;
    };
    struct Batch {
        MeshId mesh = 0;
        bool marked = false;  // drawn with the face-mark shader variant
        BatchList list = Opaque;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    explicit GlRenderer(const GlRendererOptions& options);
    bool Init();
    bool InitShadowMaps();
    void WarmUp();
    // Culls, sorts and batches the frame's meshes for the lit pass, and orders the shadow casters.
    void BuildBatches(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    // World bounds of every valid mesh; the visible ones into _order, the casters into _casterOrder.
    void CullMeshes(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    bool BatchNearFirst(const RenderFrame& frame, std::uint32_t a, std::uint32_t b) const;
    // _order into opaque and transparent batches, their instances appended.
    void BatchVisibleMeshes(const RenderFrame& frame);
    void OrderCasters(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    // Batches of the given entries of _casterOrder, appended.
    void AppendCasterBatches(const RenderFrame& frame, const std::vector<std::uint32_t>& casters, BatchList list,
                             std::vector<Batch>& batches);
    // What of the still layer to draw again, and with which casters: see StillRegion.
    void PlanStillLayer(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    void UploadInstances();
    void DrawBatch(const Batch& batch);
    glm::mat4 LightViewProjection(const DirectionalLight& light) const;
    void DrawShadowMap(const glm::mat4& lightViewProjection, bool redrawStill);
    // The texels the moving casters cover, to restore from the still layer next frame.
    void RecordMovedRects(const glm::mat4& lightViewProjection);
    // The texels a bounding sphere's shadow can reach, with the filter's; x0, y0, x1, y1.
    std::optional<glm::ivec4> ShadowRect(glm::vec4 bounds, const glm::mat4& lightViewProjection) const;
    void DrawCasters(std::span<const Batch> batches);
    // Copies texels of the still layer over the shadow map; x0, y0, x1, y1.
    void CopyStillLayer(glm::ivec4 rect);
    void DrawSky(const RenderFrame& frame);
    void DrawMeshes(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    const GlProgram& UseMeshProgram(int variant, const RenderFrame& frame, const glm::mat4& lightViewProjection);
    void AddWorldLabels(const RenderFrame& frame);

    GlRendererOptions _options;
    GlState _state;
    FontLibrary _fonts;
    GlUiPass _ui;
    GlEffectPass _effects;
    // Shader variants by bit: 1 shadows, 2 fog, 4 face marks. A CPU rasteriser runs every
    // branch of a shader, so unused features are compiled out rather than skipped.
    std::unique_ptr<GlProgram> _meshPrograms[8];
    GlProgram _depthProgram;
    GlProgram _skyPrograms[2];  // without and with the sea
    std::vector<GpuMesh> _meshes;
    GlStreamBuffer _instanceBuffer;
    unsigned _emptyVao = 0;
    unsigned _shadowFbo = 0;
    unsigned _shadowTexture = 0;
    unsigned _stillFbo = 0;  // the still casters' layer of the shadow map
    unsigned _stillDepth = 0;
    glm::ivec2 _screenSize{0};
    RenderStats _stats;

    std::vector<std::uint32_t> _order;
    std::vector<glm::vec4> _bounds;  // world bounding sphere, by frame mesh index
    std::vector<float> _depths;      // along the view (along the light for casters), by frame mesh index
    std::vector<std::uint32_t> _casterOrder;
    std::vector<ShadowCasterCache::Caster> _casters;  // in _casterOrder's order
    ShadowCasterCache _shadowCache;
    // Texels of the shadow map the moving casters covered, to restore from the still layer.
    std::vector<glm::ivec4> _movedRects;
    std::vector<InstanceData> _instances;
    std::vector<Batch> _opaque;
    std::vector<Batch> _transparent;
    std::vector<Batch> _stillBatches;
    std::vector<StillRegion> _stillRegions;
    std::vector<std::uint32_t> _regionCasters;
    std::vector<Batch> _movingBatches;
};

}  // namespace Engine
