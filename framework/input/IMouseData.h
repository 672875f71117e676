/*
 * Describes one pointer gesture by its start times, its latest drag step and its drag so far.
 */
#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace Zarvik {

class IMouseData {
public:
    virtual ~IMouseData() = default;
    virtual bool IsTouching() const = 0;
    virtual float TouchTimeScaled() const = 0;
    virtual float TouchTimeUnscaled() const = 0;
    // Length of the path, not the net shift: 10 right and 10 back give 20 here but (0, 0) in
    // SummaryDragDelta.
    virtual float SummaryDragDistance() const = 0;
    virtual Engine::Vec2 SummaryDragDelta() const = 0;
    virtual Engine::Vec2 FrameDragDelta() const = 0;
    // Read from the pointer source now, not stored.
    virtual Engine::Vec2 Position() const = 0;
    virtual std::optional<Engine::Vec2> PrevMousePos() const = 0;
    virtual float TouchDurationScaled() const = 0;
    virtual float TouchDurationUnscaled() const = 0;
};

}  // namespace Zarvik
