#include "framework/input/InputController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {

namespace {
// Not owned: the source must outlive its use here or be replaced first.
const IPointerSource* g_source = nullptr;
}

void InputController::SetPointerSource(const IPointerSource* source) { g_source = source; }
const IPointerSource* InputController::PointerSource() { return g_source; }

void InputController::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::DestroyImmediately())) return;
    // The gesture is the primary touch's alone: a second finger must not start or move it.
    Engine::Input::Of(world()).multiTouchEnabled = false;
    _mouseData = MouseData::GetDefaultFromUpdate();
}

void InputController::OnFrame() {
    if (!g_source) return;
    if (g_source->PressedThisFrame()) {
        _mouseData = MouseData::GetDefaultFromUpdate();
        _onTouched.Invoke(_mouseData);
    }
    // The press frame is held too, so touch and hold both fire in it with the same fresh record.
    if (g_source->Held()) {
        // Raised before the update, so listeners see the drag up to the previous held frame.
        _onHold.Invoke(_mouseData);
        _mouseData = MouseData(_mouseData, g_source->Position());
    }
    if (g_source->ReleasedThisFrame()) {
        _onReleased.Invoke(_mouseData);
        _mouseData = MouseData::GetDefaultFromUpdate();
    }
}

}  // namespace Zarvik
