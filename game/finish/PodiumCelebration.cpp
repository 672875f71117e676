#include "game/finish/PodiumCelebration.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleBurst.h"
#include "game/race/RaceContext.h"

namespace Vorn {

void PodiumCelebration::Serialize(Engine::Archive& a) { a("confetti", confetti)("delay", delay); }

// A fall decides the race without the podium, so only a finish counts.
void PodiumCelebration::OnBeforeFirstFrame() {
    RaceContext* race = RaceContext::Of(world());
    if (!race) return;
    Engine::Ref<PodiumCelebration> self(this);
    race->OnFinished.Add([self] {
        if (PodiumCelebration* c = self.Get()) c->_celebrateAt = c->world().Time().time + c->delay;
    });
}

void PodiumCelebration::OnFrame() {
    // A negative time means no finish yet. A finish at 40 s with the default delay fires at 42.5
    // s.
    if (_celebrated || _celebrateAt < 0 || world().Time().time < _celebrateAt) return;
    _celebrated = true;
    for (auto& burst : confetti)
        if (Engine::ParticleBurst* p = burst.Get()) p->Play();
}

}  // namespace Vorn
