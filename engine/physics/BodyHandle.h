#pragma once

#include "engine/core/Handle.h"

namespace Engine {

// Weak handle to a body of a PhysicsWorld.
using BodyHandle = Handle<struct BodyTag>;

}  // namespace Engine
