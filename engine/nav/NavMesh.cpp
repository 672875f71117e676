#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace Engine {

namespace {

constexpr int kMaxPathPolys = 512;
constexpr unsigned short kWalkFlag = 1;

template <class T, void (*Free)(T*)>
struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RcPtr = std::unique_ptr<T, RcDeleter<T, Free>>;

}  // namespace

NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    _impl.reset();
    ++_version;
}

bool NavMesh::IsBuilt() const { return _impl != nullptr; }

int NavMesh::PolygonCount() const {
    if (!_impl) return 0;
    const dtNavMesh* m = _impl->mesh;
    int count = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) count += t->header->polyCount;
    return count;
}

bool NavMesh::Build(const TriangleSoup& soup, const NavMeshSettings& settings) {
    Clear();
    _settings = settings;
    if (soup.TriangleCount() == 0) {
        Log::Warning("NavMesh::Build: no walkable triangles");
        return false;
    }
    const float cs = settings.cellSize > 0 ? settings.cellSize : settings.agentRadius / 2;
    const float ch = settings.cellHeight > 0 ? settings.cellHeight : cs / 2;

    std::vector<float> verts;
    verts.reserve(soup.vertices.size() * 3);
    for (glm::vec3 v : soup.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> tris(soup.indices.begin(), soup.indices.end());
    const int nv = static_cast<int>(soup.vertices.size());
    const int nt = static_cast<int>(soup.TriangleCount());

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    auto fail = [](const char* what) {
        Log::Error("NavMesh::Build: {}", what);
        return false;
    };

    RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the height field");
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return fail("could not rasterize the triangles");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not build the compact height field");
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("could not erode");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not build regions");

    RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("could not build contours");
    RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
        return fail("could not build polygons");
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("could not build the detail mesh");
    if (pmesh->npolys == 0) return fail("no walkable area left after eroding by the agent radius");

    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("could not create Detour data");

    auto impl = std::make_unique<Impl>();
    impl->mesh = dtAllocNavMesh();
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("could not initialise the Detour mesh");
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 2048)))
        return fail("could not initialise the query");
    impl->filter.setIncludeFlags(kWalkFlag);
    impl->filter.setExcludeFlags(0);
    _impl = std::move(impl);
    ++_version;
    return true;
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 point, glm::vec3 extents) const {
    if (!_impl) return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(_impl->query->findNearestPoly(&point.x, &extents.x, &_impl->filter, &ref, nearest)) || !ref)
        return std::nullopt;
    return glm::vec3(nearest[0], nearest[1], nearest[2]);
}

std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    std::vector<glm::vec3> out;
    if (!_impl) return out;
    const float extents[3] = {2, 4, 2};
    dtNavMeshQuery& q = *_impl->query;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q.findNearestPoly(&from.x, extents, &_impl->filter, &startRef, start);
    q.findNearestPoly(&to.x, extents, &_impl->filter, &endRef, end);
    if (!startRef || !endRef) return out;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &_impl->filter, polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return out;
    float goal[3] = {end[0], end[1], end[2]};
    if (polys[polyCount - 1] != endRef)
        q.closestPointOnPoly(polys[polyCount - 1], end, goal, nullptr);

    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    q.findStraightPath(start, goal, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i) out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return out;
}

}  // namespace Engine
