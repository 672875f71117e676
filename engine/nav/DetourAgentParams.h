#pragma once

// Private to engine/nav and its benchmarks: what Detour is told about an agent.

#include "engine/nav/Crowd.h"

#include <DetourCrowd.h>

namespace Engine {

dtCrowdAgentParams ToDetourAgentParams(const Crowd::AgentParams& p);

}  // namespace Engine
