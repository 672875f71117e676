#include "game/RegisterGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/autoplay/AutoPilot.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockSpawner.h"
#include "game/blocks/Inventory.h"
#include "game/bots/RegisterBotTypes.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/FenceGate.h"
#include "game/bridges/Island.h"
#include "game/camera/CameraController.h"
#include "game/effects/RegisterEffectsTypes.h"
#include "game/finish/Finish.h"
#include "game/finish/PodiumCelebration.h"
#include "game/finish/PodiumFraming.h"
#include "game/finish/ResultCaption.h"
#include "game/gates/Gate.h"
#include "game/hud/AboveTargetDisplayLayer.h"
#include "game/hud/BridgeArrow.h"
#include "game/hud/PlayerRing.h"
#include "game/hud/UIManager.h"
#include "game/level/CourseTheme.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"
#include "game/level/LevelTheme.h"
#include "game/movement/RegisterMovementTypes.h"
#include "game/racers/CharacterAnimatorController.h"
#include "game/racers/DieZone.h"
#include "game/racers/NicknameView.h"
#include "game/racers/Player.h"
#include "game/racers/SeparateTrigger.h"
#include "game/shop/RegisterShopTypes.h"

namespace Vorn {

using Engine::TypeRegistry;

void RegisterGameTypes() {
    TypeRegistry::RegisterResource<LevelSettings>("LevelSettings");
    TypeRegistry::RegisterResource<LevelTheme>("LevelTheme");
    TypeRegistry::RegisterComponent<CourseTheme>("CourseTheme");
    TypeRegistry::RegisterComponent<LevelManager>("LevelManager");
    TypeRegistry::RegisterComponent<Player>("Player");
    TypeRegistry::RegisterComponent<CharacterAnimatorController>("CharacterAnimatorController");
    TypeRegistry::RegisterComponent<SeparateTrigger>("SeparateTrigger");
    TypeRegistry::RegisterComponent<DieZone>("DieZone");
    TypeRegistry::RegisterComponent<Inventory>("Inventory");
    TypeRegistry::RegisterComponent<Block>("Block");
    TypeRegistry::RegisterComponent<BlockSpawner>("BlockSpawner");
    TypeRegistry::RegisterComponent<Island>("Island");
    TypeRegistry::RegisterComponent<Bridge>("Bridge");
    TypeRegistry::RegisterComponent<BridgePart>("BridgePart");
    TypeRegistry::RegisterComponent<FenceGate>("FenceGate");
    TypeRegistry::RegisterComponent<Finish>("Finish");
    TypeRegistry::RegisterComponent<PodiumFraming>("PodiumFraming");
    TypeRegistry::RegisterComponent<PodiumCelebration>("PodiumCelebration");
    TypeRegistry::RegisterComponent<ResultCaption>("ResultCaption");
    TypeRegistry::RegisterComponent<Gate>("Gate");
    TypeRegistry::RegisterComponent<UIManager>("UIManager");
    TypeRegistry::RegisterComponent<NicknameView>("NicknameView");
    TypeRegistry::RegisterComponent<AboveTargetDisplayLayer>("AboveTargetDisplayLayer");
    TypeRegistry::RegisterComponent<PlayerRing>("PlayerRing");
    TypeRegistry::RegisterComponent<BridgeArrow>("BridgeArrow");
    RegisterBotTypes();
    TypeRegistry::RegisterComponent<AutoPilot>("AutoPilot");
    RegisterMovementTypes();
    RegisterEffectsTypes();
    RegisterShopTypes();
    TypeRegistry::RegisterComponent<CameraController>("CameraController");
}

}  // namespace Vorn
