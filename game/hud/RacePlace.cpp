#include "game/hud/RacePlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/race/RaceContext.h"
#include "game/racers/Player.h"

#include <algorithm>

namespace Vorn {

void RacePlace::OnBeforeFirstFrame() {
    _course = CourseMap::Of(world());
    OnFrame();
}

int RacePlace::PlaceOf(float progress, const std::vector<float>& others) {
    return 1 + static_cast<int>(std::count_if(others.begin(), others.end(), [&](float p) { return p > progress; }));
}

std::string RacePlace::Ordinal(int place) {
    const int lastTwo = place % 100, last = place % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) suffix = "st";
        if (last == 2) suffix = "nd";
        if (last == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

void RacePlace::OnFrame() {
    RaceContext* race = RaceContext::Current();
    const Player* player = race ? race->Player() : nullptr;
    // Once decided the places stand as they were: the finish moves the racers to the podium.
    if (!player || race->RaceOutcome() != RaceContext::Outcome::None) return;
    std::vector<float> others;
    for (const auto& ref : race->Characters())
        if (const Character* racer = ref.Get(); racer && &racer->gameObject() != &player->gameObject())
            others.push_back(_course.Progress(racer->transform().position()));
    const int place = PlaceOf(_course.Progress(player->transform().position()), others);
    if (place == _place) return;
    _place = place;
    if (auto* label = GetComponent<Engine::Text>()) label->SetText(Ordinal(place));
}

}  // namespace Vorn
