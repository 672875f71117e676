#include "game/racers/DieZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/blocks/Block.h"
#include "game/blocks/Inventory.h"
#include "game/race/RaceContext.h"
#include "game/racers/CharacterAnimatorController.h"
#include "game/racers/Player.h"

namespace Vorn {

void DieZone::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.gameObject();
    if (Player* player = object.GetComponent<Player>()) {
        if (RaceContext* race = RaceContext::Of(world())) race->Lose();
        player->DisableCollect();
        if (auto* animator = player->CharacterAnimatorController()) animator->EnableRagdoll();
        if (Inventory* stack = player->Inventory()) stack->DropAllBlocks();
    } else if (Block* block = object.GetComponent<Block>()) {
        block->Respawn();
    }
}

}  // namespace Vorn
