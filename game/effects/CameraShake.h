#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Vorn {

// A short jolt of the camera when a racer is knocked over (every knock-over involves the
// player). The jolt is added after the frame's updates and taken off again once the frame is
// drawn, so the camera's follow never sees it. Still while motion is reduced.
class CameraShake : public Engine::Component {
public:
    float amplitude = 0.3f;  // metres at the blow
    float duration = 0.35f;
    float frequency = 18;  // wobbles per second

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnAfterFrame() override;
    void OnDisable() override;

    void Shake();
    bool IsShaking() const { return _age >= 0; }

    // The displacement `age` seconds into a shake: two wobbles at unrelated rates, fading
    // out by `duration`; the same every time, with no random draws.
    Engine::Vec3 Offset(float age) const;

private:
    Engine::Routine PutBackAfterDrawing();
    void PutBack();

    float _age = -1;  // below 0: at rest
    bool _displaced = false;
    Engine::Vec3 _rest{0, 0, 0};
};

}  // namespace Vorn
