/*
 * Advances a phase every frame and derives the element's anchored position from it.
 */
#include "uikit/SwipeToMoveHandAnimation.h"

#include "engine/core/Archive.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

using namespace Engine;

namespace Trevane {

void SwipeToMoveHandAnimation::Serialize(Archive& a) { a("speed", _speed)("xLenght", _xLenght)("yLenght", _yLenght); }

void SwipeToMoveHandAnimation::OnCreate() { _rectTransform = GetComponent<RectTransform>(); }

void SwipeToMoveHandAnimation::OnFrame() {
    _time += _speed;
    _xPos = std::cos(_time) * _xLenght;
    // The doubled angle gives two vertical swings per horizontal one; a yLenght of 100 moves y
    // between -50 and 50.
    _yPos = std::sin(2 * _time) * 0.5f * _yLenght;
    if (RectTransform* rect = _rectTransform.Get()) rect->anchoredPosition = {_xPos, _yPos};
}

}  // namespace Trevane
