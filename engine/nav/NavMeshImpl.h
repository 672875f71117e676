#pragma once
// Private to engine/nav: the Detour side of NavMesh, shared with Crowd.

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace Engine {

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    ~Impl();
};

}  // namespace Engine
