#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/Renderer.h"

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
    glm::vec2 MeasureText(std::string_view text, float pixelSize,
                          FontStyle style = FontStyle::Regular) override {
        return _fonts.MeasureText(text, pixelSize, style);
    }
    float LineHeight(float pixelSize, FontStyle style = FontStyle::Regular) override {
        return _fonts.LineHeight(pixelSize, style);
    }
    bool Screenshot(const std::string& pngPath) override;

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
    };
    // Per-instance attributes, as the mesh shaders read them.
    struct InstanceData {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec4 emissionMark;  // rgb emission, w face mark
    };
    struct Batch {
        MeshId mesh = 0;
        bool marked = false;  // drawn with the face-mark shader variant
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t casters = 0;  // the first `casters` of the batch cast shadows
    };
    struct EffectVertex {
        glm::vec3 position;
        glm::vec4 colour;
        glm::vec2 corner;
    };

    explicit GlRenderer(const GlRendererOptions& options);
    bool Init();
    void BuildBatches(const RenderFrame& frame);
    void UploadInstances();
    void DrawBatch(const Batch& batch, std::size_t count);
    glm::mat4 LightViewProjection(const DirectionalLight& light) const;
    void DrawShadowMap(const glm::mat4& lightViewProjection);
    void DrawSky(const Sky& sky);
    void DrawMeshes(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    const GlProgram& UseMeshProgram(int variant, const RenderFrame& frame,
                                    const glm::mat4& lightViewProjection);
    void DrawEffects(const RenderFrame& frame);

    GlRendererOptions _options;
    FontLibrary _fonts;
    GlUiPass _ui;
    // Shader variants by bit: 1 shadows, 2 fog, 4 face marks. A CPU rasteriser runs every
    // branch of a shader, so unused features are compiled out rather than skipped.
    std::unique_ptr<GlProgram> _meshPrograms[8];
    GlProgram _depthProgram;
    GlProgram _skyProgram;
    GlProgram _effectProgram;
    std::vector<GpuMesh> _meshes;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    unsigned _emptyVao = 0;
    unsigned _shadowFbo = 0;
    unsigned _shadowTexture = 0;
    unsigned _effectVao = 0;
    unsigned _effectVbo = 0;
    std::size_t _effectCapacity = 0;
    glm::ivec2 _screenSize{0};
    RenderStats _stats;

    std::vector<std::uint32_t> _order;
    std::vector<float> _depths;  // along the view, by frame mesh index
    std::vector<InstanceData> _instances;
    std::vector<Batch> _opaque;
    std::vector<Batch> _transparent;
    std::vector<EffectVertex> _effectVertices;
};

}  // namespace Engine
