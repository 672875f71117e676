#include "game/RegisterAllTypes.h"

#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiActions.h"
#include "framework/audio/RegisterAudioTypes.h"
#include "framework/haptics/RegisterHapticsTypes.h"
#include "framework/pools/RegisterPoolTypes.h"
#include "framework/startup/RegisterFrameworkTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/hud/RegisterHudActions.h"
#include "game/level/LevelManager.h"
#include "integration/RegisterIntegrationTypes.h"
#include "uikit/RegisterUikitTypes.h"

namespace Vorn {

void RegisterAllTypes() {
    Engine::RegisterGraphicsTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterNavTypes();
    Zarvik::RegisterFrameworkTypes();
    Zarvik::RegisterPoolTypes();
    Zarvik::RegisterAudioTypes();
    Zarvik::RegisterHapticsTypes();
    Orvel::RegisterIntegrationTypes();
    Engine::RegisterUiTypes();
    Trevane::RegisterUikitTypes();
    Vorn::RegisterGameTypes();
    Vorn::RegisterHudActions();
    Engine::UiActions::RegisterMethod("LevelManager.StartLevel", &LevelManager::StartLevel);
    Engine::UiActions::RegisterMethod("LevelManager.Restart", &LevelManager::Restart);
}

}  // namespace Vorn
