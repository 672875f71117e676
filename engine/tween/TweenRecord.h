#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class TweenKind : std::uint8_t { Tweener, Sequence, Call };

// One place on a sequence's timeline: a child tween (slot) or a callback.
struct SequenceEntry {
    float start = 0;
    float end = 0;
    bool isCallback = false;
    std::uint32_t slot = 0;
    std::function<void()> callback;
};

// The state of one tween slot of a TweenSystem.
struct TweenRecord {
    bool nested = false;  // run by the sequence in `parent`
    bool playing = false;
    bool started = false;  // delay over, start values captured, OnStart raised
    bool complete = false;
    bool unscaled = false;
    bool hasTarget = false;
    TweenKind kind = TweenKind::Tweener;
    EaseCurve ease = DefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // < 0: endless
    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    int loop = 0;         // current loop
    double position = 0;  // within the current loop, delay excluded
    ObjectHandle target;
    std::uint32_t parent = 0;
    std::unique_ptr<TweenDriver> driver;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    std::string id;
    std::optional<std::uint64_t> heldOnFrame;  // no step on this frame

    // Sequences: timeline entries ordered by start, and where the last step left off.
    std::vector<SequenceEntry> entries;
    float lastStart = 0;
    int passLoop = 0;
    float passPosition = -1;  // -1: before the timeline's start

    bool Endless() const { return loops < 0; }
};

}  // namespace Engine
