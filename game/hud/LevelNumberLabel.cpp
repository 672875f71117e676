#include "game/hud/LevelNumberLabel.h"

#include "engine/core/Archive.h"
#include "engine/ui/Text.h"
#include "game/race/RaceServices.h"

#include <limits>
#include <string>

namespace Vorn {

void LevelNumberLabel::Serialize(Engine::Archive& a) { a("prefix", prefix); }

// The saved level saturates at the int's end, and so does the number shown.
int LevelNumberLabel::Current() {
    const int level = RaceServices::SavedLevel();
    return level == std::numeric_limits<int>::max() ? level : level + 1;
}

void LevelNumberLabel::OnEnable() {
    if (auto* label = GetComponent<Engine::Text>()) label->SetText(prefix + std::to_string(Current()));
}

}  // namespace Vorn
