#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/input/IInputController.h"
#include "framework/input/IPointerSource.h"
#include "framework/util/ServiceRegistry.h"

namespace Zarvik {

// Tracks the primary pointer and publishes touch, hold and release with the gesture so far.
class InputController : public Engine::Component, public IInputController {
public:
    static IInputController* Instance() { return ServiceRegistry::Current<InputController>(); }
    // The app feeds the pointer through this; with none, nothing is ever pressed.
    static void SetPointerSource(const IPointerSource* source);
    static const IPointerSource* PointerSource();

    MouseData GetMouseData() const override { return _mouseData; }
    Engine::Event<MouseData>& OnMouseTouchedEvent() override { return _onTouched; }
    Engine::Event<MouseData>& OnMouseHoldEvent() override { return _onHold; }
    Engine::Event<MouseData>& OnMouseReleasedEvent() override { return _onReleased; }

    void OnCreate() override;
    void OnFrame() override;

private:
    MouseData _mouseData = MouseData::GetDefault(0, 0);
    Engine::Event<MouseData> _onTouched, _onHold, _onReleased;
};

}  // namespace Zarvik
