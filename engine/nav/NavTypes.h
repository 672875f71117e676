#pragma once

namespace Engine {

// Names the navigation components for data files: NavMeshAgent.
void RegisterNavTypes();

}  // namespace Engine
