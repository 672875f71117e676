#include "game/hud/LevelProgress.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "game/blocks/Block.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"
#include "game/hud/CourseMap.h"
#include "game/hud/LevelNumberLabel.h"
#include "game/race/RaceContext.h"
#include "game/racers/Player.h"
#include "uikit/ProgressBar.h"

#include <algorithm>
#include <vector>

namespace Vorn {

using Engine::Ref;

void LevelProgress::Serialize(Engine::Archive& a) { a("fillDuration", fillDuration); }

void LevelProgress::OnCreate() {
    _bar = GetComponent<Trevane::ProgressBar>();
    RaceContext* race = RaceContext::Current();
    if (!race) return;
    Ref<LevelProgress> self(this);
    race->OnWin.Add([self] {
        if (self) self->Advance(1);
    });
    std::vector<Island*> course = CourseMap::Order(world().FindAll<Island>());
    float legs = static_cast<float>(course.size());
    for (std::size_t leg = 0; leg < course.size(); ++leg)
        for (const auto& bridge : course[leg]->Bridges()) {
            if (!bridge) continue;
            const auto& steps = bridge->BridgeParts();
            for (std::size_t s = 0; s < steps.size(); ++s)
                if (BridgePart* step = steps[s].Get())
                    Watch(*step,
                          (static_cast<float>(leg) + static_cast<float>(s + 1) / static_cast<float>(steps.size())) /
                              legs);
        }
}

// Counts the step now if the player built it already, and whenever the player builds it.
void LevelProgress::Watch(BridgePart& step, float progressWhenBuilt) {
    Ref<LevelProgress> self(this);
    Ref<BridgePart> part(&step);
    auto check = [self, part, progressWhenBuilt] {
        RaceContext* race = RaceContext::Current();
        Player* player = race ? race->Player() : nullptr;
        Block* block = part ? part->Block() : nullptr;
        if (self && player && block && block->CurrentBlockType() == player->CollectableBlockType())
            self->Advance(progressWhenBuilt);
    };
    check();
    step.OnBlockAdd.Add(check);
}

void LevelProgress::Advance(float progress) {
    if (progress <= _progress) return;
    _progress = std::min(progress, 1.0f);
    if (Trevane::ProgressBar* bar = _bar.Get(); bar && isActiveAndEnabled())
        bar->SetValue(_progress, fillDuration, "OutQuad");
}

// A bar shown again jumps to the progress made meanwhile.
void LevelProgress::OnEnable() {
    if (Trevane::ProgressBar* bar = _bar.Get()) {
        bar->SetLevelNumber(LevelNumberLabel::Current());
        bar->SetValue(_progress);
    }
}

}  // namespace Vorn
