#include "game/finish/ResultCaption.h"

#include "engine/core/Archive.h"
#include "engine/ui/Text.h"
#include "game/finish/Finish.h"
#include "game/level/LevelManager.h"
#include "game/racers/Character.h"

#include <fmt/format.h>

namespace Vorn {

void ResultCaption::Serialize(Engine::Archive& a) { a("reason", reason)("podium", podium); }

std::string ResultCaption::ReasonText(const LevelManager& level) {
    if (level.HowLost() == LevelManager::LoseReason::FellOff) return "You fell off";
    const Character* winner = level.Winner();
    return winner ? fmt::format("{} won", LevelManager::NicknameOf(*winner)) : std::string();
}

std::string ResultCaption::PodiumText(const LevelManager& level) {
    const Finish* finish = level.Finish();
    if (!finish || level.HowLost() == LevelManager::LoseReason::FellOff) return {};
    std::string text;
    const char* places[] = {"2nd", "3rd"};
    for (int i = 0; i < 2; ++i)
        if (const Character* racer = finish->Podium()[i + 1].Get())
            text += fmt::format("{}{} {}", text.empty() ? "" : "   ", places[i], LevelManager::NicknameOf(*racer));
    return text;
}

void ResultCaption::OnEnable() {
    LevelManager* level = LevelManager::Instance();
    Finish* finish = level ? level->Finish() : nullptr;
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
    const LevelManager* level = LevelManager::Instance();
    if (Engine::Text* t = reason.Get()) t->SetText(level ? ReasonText(*level) : std::string());
    if (Engine::Text* t = podium.Get()) t->SetText(level ? PodiumText(*level) : std::string());
}

}  // namespace Vorn
