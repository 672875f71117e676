#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Trevane {

// Turns its object between two local rotations, one way per call.
class RotationToggleAnim : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnEnable() override { ResetRotation(); }
    void OnDisable() override { _tween.Kill(); }

    // Ignored while a rotation is still playing.
    void Rotate();
    void ResetRotation();
    bool IsBackwards() const { return _isBackwards; }

private:
    float _duration = 0;
    std::string _ease = "InQuad";
    Engine::Vec3 _defRotation{0, 0, 0};
    Engine::Vec3 _targetRotation{0, 0, 0};
    bool _isBackwards = false;
    Engine::Tween _tween;
};

}  // namespace Trevane
