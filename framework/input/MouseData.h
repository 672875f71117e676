/*
 * Holds the state of a gesture as a plain value that getters expose. A record starts in one of the
 * two factories and grows through the constructor that takes its predecessor, so a copy handed to
 * a listener is not altered by later frames.
 */
#pragma once

#include "framework/input/IMouseData.h"

namespace Zarvik {

// A snapshot of one pointer gesture; passed by copy.
class MouseData final : public IMouseData {
public:
    // Not touching, started now, nothing dragged.
    static MouseData GetDefaultFromUpdate();
    static MouseData GetDefault(float touchTime, float touchTimeUnscaled);
    // The record after one more held frame at `pointerPosition`.
    MouseData(const MouseData& previous, Engine::Vec2 pointerPosition);
    MouseData(const MouseData&) = default;
    // InputController relies on assignment to replace its record each held frame.
    MouseData& operator=(const MouseData&) = default;

    // False in a record fresh from a factory, which includes the one sent with the touch event;
    // true once a held frame was added.
    bool IsTouching() const override { return _isTouching; }
    // The moment the gesture began, not how long it has lasted.
    float TouchTimeScaled() const override { return _touchTimeScaled; }
    float TouchTimeUnscaled() const override { return _touchTimeUnscaled; }
    float SummaryDragDistance() const override { return _summaryDragDistance; }
    Engine::Vec2 SummaryDragDelta() const override { return _summaryDragDelta; }
    Engine::Vec2 FrameDragDelta() const override { return _frameDragDelta; }
    Engine::Vec2 Position() const override;
    // After an update this is the position of that same frame, since the constructor stores the
    // pointer it was given.
    std::optional<Engine::Vec2> PrevMousePos() const override { return _previousFramePosition; }
    float TouchDurationScaled() const override;
    float TouchDurationUnscaled() const override;

private:
    MouseData(float touchTime, float touchTimeUnscaled)
        : _touchTimeScaled(touchTime), _touchTimeUnscaled(touchTimeUnscaled) {}

    bool _isTouching = false;
    float _touchTimeScaled = 0;
    float _touchTimeUnscaled = 0;
    // Empty means no held frame yet, which a pointer resting at (0, 0) could not express.
    std::optional<Engine::Vec2> _previousFramePosition;
    float _summaryDragDistance = 0;
    Engine::Vec2 _summaryDragDelta{0, 0};
    Engine::Vec2 _frameDragDelta{0, 0};
};

}  // namespace Zarvik
