/*
 * Builds the label text afresh each time the component is enabled; with the default prefix, a
 * saved index of 0 reads "Level 1".
 */
#include "game/hud/LevelNumberLabel.h"

#include "engine/core/Archive.h"
#include "engine/ui/Text.h"
#include "game/level/RaceServices.h"

#include <string>

namespace Vorn {

void LevelNumberLabel::Serialize(Engine::Archive& a) { a("prefix", prefix); }

int LevelNumberLabel::Current() { return RaceServices::SavedLevel() + 1; }

void LevelNumberLabel::OnEnable() {
    if (auto* label = GetComponent<Engine::Text>()) label->SetText(prefix + std::to_string(Current()));
}

}  // namespace Vorn
