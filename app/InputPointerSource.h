#pragma once

#include "framework/input/IPointerSource.h"

namespace Engine {
class Input;
}

namespace Vorn {

// The framework's pointer seen through the engine's input state.
class InputPointerSource final : public Zarvik::IPointerSource {
public:
    explicit InputPointerSource(const Engine::Input& input) : _input(input) {}
    Engine::Vec2 Position() const override;
    bool PressedThisFrame() const override;
    bool Held() const override;
    bool ReleasedThisFrame() const override;

private:
    const Engine::Input& _input;
};

}  // namespace Vorn
