#pragma once

#include "engine/core/Handle.h"

namespace Engine {

// Weak handle to an agent of a Crowd.
using AgentHandle = Handle<struct AgentTag>;

}  // namespace Engine
