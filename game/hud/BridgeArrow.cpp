#include "game/hud/BridgeArrow.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/blocks/Inventory.h"
#include "game/bots/BridgeTrips.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/Island.h"
#include "game/hud/UIManager.h"
#include "game/race/RaceContext.h"
#include "game/race/RaceServices.h"
#include "game/racers/Player.h"

#include <cmath>

namespace Vorn {

using namespace Engine;

void BridgeArrow::Serialize(Archive& a) { a("shape", shape)("distance", distance); }

void BridgeArrow::OnBeforeFirstFrame() {
    _taught = RaceServices::SavedLevel() == 0;
    _course = CourseMap::Of(world());
    if (GameObject* drawn = shape.Get()) drawn->SetActive(false);
}

const Bridge* BridgeArrow::BridgeToTake(const Island& island, BlockType type, int carried) {
    const Bridge* best = nullptr;
    int fewest = 0;
    for (const Ref<Bridge>& ref : island.Bridges()) {
        const Bridge* bridge = ref.Get();
        if (!bridge) continue;
        const int steps = BridgeTrips::StepsToBuild(*bridge, type);
        if (!best || steps < fewest) {
            best = bridge;
            fewest = steps;
        }
    }
    return best && fewest <= carried ? best : nullptr;
}

const Bridge* BridgeArrow::Target(const Player& player) const {
    RaceContext* race = RaceContext::Current();
    const UIManager* ui = race ? race->UI() : nullptr;
    if (!_taught || !ui || ui->CurrentPage() != UIManager::Page::Gameplay) return nullptr;
    const Inventory* inventory = player.Inventory();
    const Vec3 at = player.transform().position();
    if (!inventory || inventory->blocksCount() == 0 || _course.BridgeAt(at).bridge) return nullptr;
    const auto island = static_cast<std::size_t>(_course.Progress(at));
    if (island >= _course.Islands().size()) return nullptr;
    const Island* here = _course.Islands()[island].Get();
    return here ? BridgeToTake(*here, player.CollectableBlockType(), inventory->blocksCount()) : nullptr;
}

// After the frame's moves, so the arrow stands where the racer stands this frame.
void BridgeArrow::OnAfterFrame() {
    GameObject* drawn = shape.Get();
    const Player* player = GetComponentInParent<Player>();
    if (!drawn || !player) return;
    const Bridge* bridge = Target(*player);
    const Vec3 at = player->transform().position();
    Vec3 towards = bridge ? bridge->transform().position() - at : Vec3(0);
    towards.y = 0;
    const bool shown = bridge && glm::length(towards) > distance;
    if (drawn->activeSelf() != shown) drawn->SetActive(shown);
    if (!shown) return;
    towards = glm::normalize(towards);
    transform().SetPositionAndRotation(at + towards * distance,
                                       glm::angleAxis(std::atan2(towards.x, towards.z), Vec3(0, 1, 0)));
}

bool BridgeArrow::Shown() const {
    const GameObject* drawn = shape.Get();
    return drawn && drawn->activeInHierarchy();
}

}  // namespace Vorn
