#include "game/finish/ResultCaption.h"

#include "engine/core/Archive.h"
#include "engine/ui/Text.h"
#include "game/finish/Finish.h"
#include "game/race/RaceContext.h"
#include "game/racers/Character.h"

#include <fmt/format.h>

namespace Vorn {

void ResultCaption::Serialize(Engine::Archive& a) { a("reason", reason)("podium", podium); }

std::string ResultCaption::ReasonText(const RaceContext& race) {
    if (race.HowLost() == RaceContext::LoseReason::FellOff) return "You fell off";
    const Character* winner = race.Winner();
    return winner ? fmt::format("{} won", Character::NicknameOf(*winner)) : std::string();
}

std::string ResultCaption::PodiumText(const RaceContext& race) {
    const Finish* finish = race.Finish();
    if (!finish || race.HowLost() == RaceContext::LoseReason::FellOff) return {};
    std::string text;
    const char* places[] = {"2nd", "3rd"};
    for (int i = 0; i < 2; ++i)
        if (const Character* racer = finish->Podium()[i + 1].Get())
            text += fmt::format("{}{} {}", text.empty() ? "" : "   ", places[i], Character::NicknameOf(*racer));
    return text;
}

void ResultCaption::OnEnable() {
    RaceContext* race = RaceContext::Of(world());
    Finish* finish = race ? race->Finish() : nullptr;
    if (finish && !_listening) {
        _listening = true;
        Engine::Ref<ResultCaption> self(this);
        finish->OnPodiumFilled.Add([self] {
            if (ResultCaption* c = self.Get()) c->Refresh();
        });
    }
    Refresh();
}

void ResultCaption::Refresh() {
    const RaceContext* race = RaceContext::Of(world());
    if (Engine::Text* t = reason.Get()) t->SetText(race ? ReasonText(*race) : std::string());
    if (Engine::Text* t = podium.Get()) t->SetText(race ? PodiumText(*race) : std::string());
}

}  // namespace Vorn
