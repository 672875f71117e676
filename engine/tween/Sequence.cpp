/*
 * Builds a timeline by turning each call into a start time and handing it to the TweenSystem,
 * which holds the records. Appending uses the record's duration as the current end, while joining
 * uses lastStart, so the order of calls shapes the result.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace Engine {

Sequence& Sequence::Append(const Tween& tween) {
    With([&](TweenSystem& s, TweenRecord& r) { s.Place(_key, r.duration, tween.Key()); });
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    With([&](TweenSystem& s, TweenRecord& r) { s.Place(_key, r.lastStart, tween.Key()); });
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    With([&](TweenSystem& s, TweenRecord&) { s.Place(_key, atTime, tween.Key()); });
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    With([&](TweenSystem& s, TweenRecord&) {
        // lastStart stays as it was, so a Join after the interval still lines up with the item
        // added before it.
        if (TweenRecord* seq = s.EditableSequence(_key)) seq->duration += std::max(seconds, 0.0f);
    });
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    With([&](TweenSystem& s, TweenRecord&) {
        TweenRecord* seq = s.EditableSequence(_key);
        if (!seq) return;
        seconds = std::max(seconds, 0.0f);
        // Both ends move together, which keeps each length: after prepending 2 seconds, an entry
        // from 1 to 3 runs from 3 to 5.
        for (SequenceEntry& e : seq->entries) {
            e.start += seconds;
            e.end += seconds;
        }
        seq->duration += seconds;
        // Shifted too, so that a later Join still meets its partner.
        seq->lastStart += seconds;
    });
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    With([&](TweenSystem& s, TweenRecord& r) { s.PlaceCallback(_key, r.duration, std::move(callback)); });
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    With([&](TweenSystem& s, TweenRecord&) { s.PlaceCallback(_key, atTime, std::move(callback)); });
    return *this;
}

}  // namespace Engine
