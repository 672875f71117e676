#include "game/hud/PlayerColourLabel.h"

#include "engine/core/Archive.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/RacerColour.h"
#include "game/race/RaceContext.h"
#include "game/racers/Player.h"

#include <string>

namespace Vorn {

void PlayerColourLabel::Serialize(Engine::Archive& a) { a("swatch", swatch); }

void PlayerColourLabel::OnEnable() {
    RaceContext* race = RaceContext::Current();
    const Player* player = race ? race->Player() : nullptr;
    if (!player) return;
    const BlockType type = player->CollectableBlockType();
    if (auto* label = GetComponent<Engine::Text>()) label->SetText("You are " + std::string(RacerColour::Name(type)));
    if (Engine::Image* image = swatch.Get()) image->SetColor(RacerColour::Of(type));
}

}  // namespace Vorn
