/*
 * Builds gesture records in steps: a default one stamps the start times, and each held frame
 * derives a new one from the last. Drag values are stored, while durations and Position() are
 * computed when asked, so an old copy keeps its drag but reports the present time and pointer.
 */
#include "framework/input/MouseData.h"

#include "engine/core/World.h"
#include "framework/input/InputController.h"

namespace Zarvik {

MouseData MouseData::GetDefaultFromUpdate() {
    const Engine::Time& t = Engine::World::Current().Time();
    return GetDefault(static_cast<float>(t.time), static_cast<float>(t.unscaledTime));
}

MouseData MouseData::GetDefault(float touchTime, float touchTimeUnscaled) {
    return MouseData(touchTime, touchTimeUnscaled);
}

MouseData::MouseData(const MouseData& previous, Engine::Vec2 pointerPosition)
    : _isTouching(true),
      _touchTimeScaled(previous._touchTimeScaled),
      _touchTimeUnscaled(previous._touchTimeUnscaled),
      _previousFramePosition(pointerPosition) {
    // The first held frame has no earlier position, so its step is zero instead of a jump from the
    // screen origin.
    _frameDragDelta =
        previous._previousFramePosition ? pointerPosition - *previous._previousFramePosition : Engine::Vec2(0, 0);
    _summaryDragDelta = previous._summaryDragDelta + _frameDragDelta;
    // From (10, 10) to (13, 14) the step is (3, 4), which adds 5 to the distance.
    _summaryDragDistance = previous._summaryDragDistance + glm::length(_frameDragDelta);
}

Engine::Vec2 MouseData::Position() const {
    const IPointerSource* source = InputController::PointerSource();
    return source ? source->Position() : Engine::Vec2(0, 0);
}

float MouseData::TouchDurationScaled() const {
    return static_cast<float>(Engine::World::Current().Time().time) - _touchTimeScaled;
}

float MouseData::TouchDurationUnscaled() const {
    return static_cast<float>(Engine::World::Current().Time().unscaledTime) - _touchTimeUnscaled;
}

}  // namespace Zarvik
