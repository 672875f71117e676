/*
 * Forwards each pointer query to the engine's Input, held by reference, so nothing is cached and
 * that Input must outlive this object.
 */
#include "app/InputPointerSource.h"

#include "engine/input/Input.h"

namespace Vorn {

Engine::Vec2 InputPointerSource::Position() const { return _input.PointerPosition(); }
bool InputPointerSource::PressedThisFrame() const { return _input.PointerPressed(); }
bool InputPointerSource::Held() const { return _input.PointerHeld(); }
bool InputPointerSource::ReleasedThisFrame() const { return _input.PointerReleased(); }

}  // namespace Vorn
