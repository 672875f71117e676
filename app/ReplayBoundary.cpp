/*
 * Keeps what a scene switch would lose until TakeFrame collects it. SceneUnloading hashes the old
 * scene, SceneUnloaded settles the generator for the next, and TakeFrame clears both notes for the
 * following frame.
 */
#include "app/ReplayBoundary.h"

#include "app/StateHash.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Vorn {

ReplayBoundary& ReplayBoundary::Of(Engine::World& world) { return world.GetSystem<ReplayBoundary>(); }

void ReplayBoundary::SceneUnloading() { _leftHash = StateHash::OfRun(); }

void ReplayBoundary::SceneUnloaded() {
    // Applied before the state is noted below, so the note includes it.
    if (_randomForNext) Engine::Random::SetState(*_randomForNext);
    _randomForNext.reset();
    _randomOfNew = Engine::Random::State();
}

ReplayBoundary::Frame ReplayBoundary::TakeFrame() {
    Frame frame;
    frame.hash = _leftHash ? *_leftHash : StateHash::OfRun();
    frame.switched = _randomOfNew.has_value();
    if (_randomOfNew) frame.randomOfNewScene = std::move(*_randomOfNew);
    _leftHash.reset();
    _randomOfNew.reset();
    return frame;
}

}  // namespace Vorn
