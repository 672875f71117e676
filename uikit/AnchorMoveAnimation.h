/*
 * Keeps the two positions, duration and easing of a move together with its running tween, which
 * lets a new Play or a disable end it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "uikit/AnimationDirection.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Trevane {

// Moves its element between two anchored positions, snapping to the first one first.
class AnchorMoveAnimation : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    // Ends the move along with the element, so nothing goes on shifting it while disabled.
    void OnDisable() override { Stop(); }

    void Play(AnimationDirection direction);
    void Stop() { _moveTween.Kill(); }

private:
    Engine::Vec2 _startPos{0, 0};
    Engine::Vec2 _endPos{0, 0};
    float _duration = 0;
    std::string _ease = "OutQuad";
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Tween _moveTween;
};

}  // namespace Trevane
