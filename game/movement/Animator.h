#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <set>
#include <string>

namespace Vorn {

// The racers' animation state machine: float, bool and trigger parameters that pose the
// block-built limbs procedurally (run cycle by "MoveSpeed", lying down on "Fall", arms up
// on "Happy", arms down on "Sad"/"Sad2"). Disabled, it leaves the limbs where they are.
class Animator : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> body, leftArm, rightArm, leftLeg, rightLeg;
    float strideDegrees = 45;
    float strideRate = 12;  // radians of the cycle per second at full speed

    void Serialize(Engine::Archive& a) override;
    void OnFrame() override;

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    // The last trigger fired, so emotions persist as a state until another one comes.
    const std::string& LastTrigger() const { return _lastTrigger; }

private:
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _bools;
    std::string _lastTrigger;
    float _phase = 0;
};

}  // namespace Vorn
