#include "game/hud/StackCounter.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/blocks/Inventory.h"
#include "game/race/RaceContext.h"
#include "game/racers/AboveTargetDisplay.h"
#include "game/racers/Player.h"

#include <string>

namespace Vorn {

using namespace Engine;

void StackCounter::Serialize(Archive& a) { a("more", more)("above", above)("shortColor", shortColor); }

void StackCounter::OnBeforeFirstFrame() {
    _course = CourseMap::Of(world());
    _display = GetComponent<AboveTargetDisplay>();
    if (Text* label = more.Get()) _moreColor = label->color;
    RaceContext* race = RaceContext::Current();
    Player* player = race ? race->Player() : nullptr;
    Inventory* inventory = player ? player->Inventory() : nullptr;
    if (!inventory) return;
    _inventory = inventory;
    if (AboveTargetDisplay* display = _display.Get())
        display->Initialize(inventory->container ? *inventory->container.Get() : player->gameObject(), false);
    Ref<StackCounter> self(this);
    auto refresh = [self] {
        if (self) self->Refresh();
    };
    inventory->OnAddBlock.Add(refresh);
    inventory->OnRemoveBlock.Add(refresh);
    Refresh();
    OnFrame();
}

void StackCounter::Refresh() {
    const Inventory* inventory = _inventory.Get();
    if (!inventory) return;
    _count = inventory->blocksCount();
    if (auto* label = GetComponent<Text>()) label->SetText(std::to_string(_count));
    if (AboveTargetDisplay* display = _display.Get())
        display->SetOffset({0, static_cast<float>(_count) * inventory->verticalOffset + above, 0});
}

void StackCounter::OnFrame() {
    RaceContext* race = RaceContext::Current();
    const Player* player = race ? race->Player() : nullptr;
    Text* label = more.Get();
    if (!player || !label) return;
    const Vec3 at = player->transform().position();
    const CourseMap::BridgeSpot spot = _course.BridgeAt(at);
    _stepsLeft = spot.bridge ? CourseMap::StepsAhead(*spot.bridge, player->CollectableBlockType(), at) : -1;
    const bool shown = _stepsLeft > 0;
    if (label->gameObject().activeSelf() != shown) label->gameObject().SetActive(shown);
    if (!shown) return;
    // Said in steps: a newcomer reading "5 more" beside a stack of 0 could not tell of what.
    label->SetText(std::to_string(_stepsLeft) + (_stepsLeft == 1 ? " more step" : " more steps"));
    label->SetColor(_stepsLeft > _count ? shortColor : _moreColor);
}

}  // namespace Vorn
