#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/graphics/SkySettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class World;
class Renderer;
class MeshRenderer;
class TrailRenderer;
class ParticleBurst;
class WorldText;
class SeaSurface;
struct RenderFrame;

// Gathers what the live scene shows into one frame for the renderer. Without a renderer
// (headless) it does nothing at all.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void SetRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* renderer() const { return _renderer; }
    // Adds the UI layer of the frame (drawn last, in screen pixels).
    void SetUiSource(std::function<void(RenderFrame&)> source) { _uiSource = std::move(source); }

    // While set, the frame's sky and fog are these rather than the main camera's.
    void SetSky(std::optional<SkySettings> sky) { _sky = sky; }
    const std::optional<SkySettings>& Sky() const { return _sky; }

    void Render() override;
    const RenderFrame& LastFrame() const { return *_frame; }

    // Renderers announce themselves while enabled, so a frame never walks the whole scene.
    void Add(MeshRenderer* r) { _meshes.push_back(r); }
    void Remove(MeshRenderer* r) { std::erase(_meshes, r); }
    void Add(TrailRenderer* r) { _trails.push_back(r); }
    void Remove(TrailRenderer* r) { std::erase(_trails, r); }
    void Add(ParticleBurst* r) { _bursts.push_back(r); }
    void Remove(ParticleBurst* r) { std::erase(_bursts, r); }
    void Add(WorldText* r) { _texts.push_back(r); }
    void Remove(WorldText* r) { std::erase(_texts, r); }
    void Add(SeaSurface* s) { _seas.push_back(s); }
    void Remove(SeaSurface* s) { std::erase(_seas, s); }

private:
    World& _world;
    Renderer* _renderer = nullptr;
    std::function<void(RenderFrame&)> _uiSource;
    std::unique_ptr<RenderFrame> _frame;
    std::optional<SkySettings> _sky;
    std::vector<MeshRenderer*> _meshes;
    std::vector<TrailRenderer*> _trails;
    std::vector<ParticleBurst*> _bursts;
    std::vector<WorldText*> _texts;
    std::vector<SeaSurface*> _seas;
};

}  // namespace Engine
