#include "engine/graphics/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleBurst.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SeaSurface.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

#include <unordered_map>

namespace Engine {

namespace {
// An unknown or misspelt mesh name draws as a cube instead of failing.
MeshId MeshByName(const std::string& name) {
    static const std::unordered_map<std::string, MeshId> ids = {
        {"Cube", BuiltinMesh::Cube},   {"Capsule", BuiltinMesh::Capsule}, {"Cylinder", BuiltinMesh::Cylinder},
        {"Plane", BuiltinMesh::Plane}, {"Step", BuiltinMesh::StairStep},  {"Sphere", BuiltinMesh::Sphere}};
    auto it = ids.find(name);
    return it == ids.end() ? BuiltinMesh::Cube : it->second;
}
glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

RenderSystem::RenderSystem(World& world) : _world(world), _frame(std::make_unique<RenderFrame>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::Render() {
    if (!_renderer) return;
    RenderFrame& f = *_frame;
    f.Clear();
    Vec3 focus(0);
    if (Camera* cam = Camera::Main()) {
        Transform& t = cam->transform();
        f.camera = cam->View();
        const SkySettings sky =
            _sky.value_or(SkySettings{cam->skyTop, cam->skyHorizon, cam->fogColor, cam->fogStart, cam->fogEnd});
        f.sky.top = Rgb(sky.top);
        f.sky.horizon = Rgb(sky.horizon);
        f.fog = {true, Rgb(sky.fogColor), sky.fogStart, sky.fogEnd};
        focus = t.position() + t.forward() * 18.0f;
    }
    if (Light* light = _world.FindFirst<Light>()) {
        f.light.direction = light->transform().forward();
        f.light.colour = Rgb(light->color);
        f.light.intensity = light->intensity;
        f.light.ambient = Rgb(light->ambient);
        f.light.shadows = light->shadows;
        f.light.shadowCentre = focus;
    }
    f.sea.enabled = !_seas.empty();
    if (f.sea.enabled) {
        const SeaSurface* sea = _seas.front();
        f.sea.level = sea->transform().position().y;
        if (const Material* mat = sea->sharedMaterial.get()) f.sea.colour = Rgb(mat->color);
    }
    f.meshes.reserve(_meshes.size());
    for (MeshRenderer* r : _meshes) {
        MeshInstance m;
        m.mesh = MeshByName(r->mesh);
        m.model = r->transform().LocalToWorld();
        m.castShadows = r->castShadows;
        if (const Material* mat = r->sharedMaterial.get()) {
            m.colour = Rgba(mat->color);
            m.emissive = mat->IsKeywordEnabled("_EMISSION");
            m.emission = Rgb(mat->emissionColor);
            m.mark = static_cast<FaceMark>(mat->mark);
        }
        f.meshes.push_back(m);
    }
    for (TrailRenderer* t : _trails) {
        if (t->points().size() < 2) continue;
        TrailRibbon ribbon;
        ribbon.colour = Rgba(t->startColor);
        for (auto it = t->points().rbegin(); it != t->points().rend(); ++it)
            ribbon.points.push_back({it->position, t->width});
        f.trails.push_back(std::move(ribbon));
    }
    for (ParticleBurst* b : _bursts)
        for (const auto& p : b->particles()) f.particles.push_back({p.position, b->size, Rgba(p.color)});
    for (WorldText* w : _texts)
        f.labels.push_back(
            {w->text, w->transform().position(), Rgba(w->color), w->pixelSize * Screen::pixelScale, FontStyle::Bold});
    if (_uiSource) _uiSource(f);
    _renderer->Draw(f);
}

}  // namespace Engine
