#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Trevane {

// Moves its element from the start position to the end and back, forever.
class LoopedAnchorAnimation : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    void Play();
    void Stop() { _seq.Kill(); }

private:
    Engine::Vec2 _startPos{0, 0};
    Engine::Vec2 _endPos{0, 0};
    float _duration = 0;
    std::string _ease = "OutQuad";
    bool _playOnEnable = false;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Sequence _seq;
};

}  // namespace Trevane
