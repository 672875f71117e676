#include "game/level/CourseTheme.h"

#include "engine/core/Archive.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/SeaSurface.h"
#include "game/level/LevelTheme.h"

#include <map>

namespace Vorn {

using namespace Engine;

void CourseTheme::Serialize(Archive& a) { a("theme", theme); }

std::shared_ptr<LevelTheme> CourseTheme::Theme() {
    if (_looked) return _theme;
    _looked = true;
    auto loaded = world().Assets().LoadResource(theme);
    if (!loaded) {
        Log::Error("CourseTheme: {}: {}; the level keeps the plain look", gameObject().name(), loaded.Error());
        return nullptr;
    }
    _theme = std::dynamic_pointer_cast<LevelTheme>(loaded.Value());
    if (!_theme) Log::Error("CourseTheme: {}: {} is not a LevelTheme record", gameObject().name(), theme);
    return _theme;
}

void CourseTheme::OnCreate() {
    std::shared_ptr<LevelTheme> look = Theme();
    if (!look) return;
    std::map<const Material*, std::shared_ptr<Material>> painted;
    for (const LevelTheme::Paint& paint : look->palette) {
        auto copy = std::make_shared<Material>(*paint.material);
        copy->color = paint.color;
        painted[paint.material.get()] = std::move(copy);
    }
    GameObject& level = gameObject().parent() ? *gameObject().parent() : gameObject();
    for (MeshRenderer* renderer : level.GetComponentsInChildren<MeshRenderer>(true))
        if (auto it = painted.find(renderer->sharedMaterial.get()); it != painted.end())
            renderer->SetSharedMaterial(it->second);
    for (SeaSurface* sea : level.GetComponentsInChildren<SeaSurface>(true))
        if (auto it = painted.find(sea->sharedMaterial.get()); it != painted.end()) sea->sharedMaterial = it->second;
}

void CourseTheme::OnEnable() {
    if (std::shared_ptr<LevelTheme> look = Theme()) world().GetSystem<RenderSystem>().SetSky(look->Sky());
}

void CourseTheme::OnDisable() { world().GetSystem<RenderSystem>().SetSky(std::nullopt); }

}  // namespace Vorn
