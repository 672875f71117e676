#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}

namespace Trevane {

// Traces a figure eight (2 × xLenght wide, yLenght high) with its element, a fixed step
// per frame, as a hint to swipe.
class SwipeToMoveHandAnimation : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnFrame() override;

private:
    float _speed = 0;
    float _xLenght = 0;
    float _yLenght = 0;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    float _xPos = 0, _yPos = 0, _time = 0;
};

}  // namespace Trevane
