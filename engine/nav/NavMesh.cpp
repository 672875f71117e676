/*
 * Bakes walkable triangles into a Detour mesh and answers nearest-point and path queries on it.
 * Build runs the Recast stages in a fixed order, each fed by the one before: height field, compact
 * field with regions, contours and polygons, then the Detour tile and its query. A stage that
 * fails logs its reason and hands back nothing, and Build then stops with the mesh left empty. The
 * queries share one Impl, set only after the last stage has succeeded; while it is null they
 * return empty results.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <optional>

namespace Engine {

namespace {

// Caps both the polygon corridor and the corners in FindPath, whose stack buffers are sized by it.
constexpr int kMaxPathPolys = 512;
// Set on walkable polygons by BuildPolygons and required by the query filter, so both must use the
// same bit.
constexpr unsigned short kWalkFlag = 1;

template <class T, void (*Free)(T*)> struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using RcPtr = std::unique_ptr<T, RcDeleter<T, Free>>;

using HeightfieldPtr = RcPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfieldPtr = RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;

struct RecastInput {
    std::vector<float> verts;
    std::vector<int> tris;
    int vertexCount = 0;
    int triangleCount = 0;
};

struct PolygonMeshes {
    RcPtr<rcPolyMesh, rcFreePolyMesh> polys;
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail;
};

void Fail(const char* what) { Log::Error("NavMesh::Build: {}", what); }

RecastInput ToRecastInput(const TriangleSoup& soup) {
    RecastInput input;
    input.verts.reserve(soup.vertices.size() * 3);
    for (glm::vec3 v : soup.vertices) input.verts.insert(input.verts.end(), {v.x, v.y, v.z});
    input.tris.assign(soup.indices.begin(), soup.indices.end());
    input.vertexCount = static_cast<int>(soup.vertices.size());
    input.triangleCount = static_cast<int>(soup.TriangleCount());
    return input;
}

// Converts world-unit settings to cells. Height and radius round up so the agent gets at least the
// room it asked for; climb rounds down so steps are not higher than allowed. With the default
// settings cs is 0.25 and ch 0.125, giving a height of 16 cells, a radius of 2 and a climb of
// floor(3.2) = 3, which is 0.375 units.
rcConfig MakeConfig(const NavMeshSettings& settings, const RecastInput& input) {
    const float cs = settings.cellSize > 0 ? settings.cellSize : settings.agentRadius / 2;
    const float ch = settings.cellHeight > 0 ? settings.cellHeight : cs / 2;
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: at a cell size of 0.25, 64 cells cover 4 square units and 400
    // cover 25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    // Starts from the first vertex without a check, so the input must not be empty; Build turns
    // away a soup without triangles before this.
    rcCalcBounds(input.verts.data(), input.vertexCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The solid spans of the triangles, less the spans an agent cannot stand on; null on failure (logged).
HeightfieldPtr RasterizeWalkable(rcContext& ctx, const rcConfig& cfg, const RecastInput& input) {
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Fail("out of memory for the height field");
        return nullptr;
    }
    // Area 0 is unwalkable. Triangles that are too steep keep it but are still rasterized, so they
    // take up space as solid spans.
    std::vector<unsigned char> areas(input.triangleCount, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.verts.data(), input.vertexCount, input.tris.data(),
                            input.triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, input.verts.data(), input.vertexCount, input.tris.data(), areas.data(),
                              input.triangleCount, *solid, cfg.walkableClimb)) {
        Fail("could not rasterize the triangles");
        return nullptr;
    }
    // This filter can turn spans walkable, while the two after it only take walkability away. Run
    // later, it could bring back ledges they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

// The open space above the spans, eroded by the agent radius and split into regions; null on
// failure (logged).
CompactHeightfieldPtr BuildRegions(rcContext& ctx, const rcConfig& cfg, HeightfieldPtr solid) {
    CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Fail("could not build the compact height field");
        return nullptr;
    }
    // The compact field no longer needs the solid one, so its memory is released before the later
    // stages allocate.
    solid.reset();
    // Each step works on the result of the one before, and the chain stops at the first failure.
    // Eroding comes first so that regions are cut only from cells where the agent's centre can
    // stand.
    const char* failure = nullptr;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        failure = "could not erode";
    else if (!rcBuildDistanceField(&ctx, *chf))
        failure = "could not build the distance field";
    else if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        failure = "could not build regions";
    if (failure) {
        Fail(failure);
        return nullptr;
    }
    return chf;
}

// The polygons of the regions' contours and their detail meshes, walkable ones flagged; none
// on failure (logged).
std::optional<PolygonMeshes> BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) {
    RcPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Fail("could not build contours");
        return std::nullopt;
    }
    PolygonMeshes meshes;
    meshes.polys.reset(rcAllocPolyMesh());
    if (!meshes.polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *meshes.polys)) {
        Fail("could not build polygons");
        return std::nullopt;
    }
    meshes.detail.reset(rcAllocPolyMeshDetail());
    if (!meshes.detail || !rcBuildPolyMeshDetail(&ctx, *meshes.polys, chf, cfg.detailSampleDist,
                                                 cfg.detailSampleMaxError, *meshes.detail)) {
        Fail("could not build the detail mesh");
        return std::nullopt;
    }
    rcPolyMesh& pmesh = *meshes.polys;
    // Recast can succeed with no polygons, for example when the walkable strips are narrower than
    // the agent.
    if (pmesh.npolys == 0) {
        Fail("no walkable area left after eroding by the agent radius");
        return std::nullopt;
    }
    // The query filter passes over a polygon with none of its included flags, so a polygon left at
    // 0 cannot be walked.
    for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    return meshes;
}

// The result only points into `meshes`, which must stay alive until CreateDetourMesh has used it.
// Agent sizes are given here in world units, not in the cells of `cfg`.
dtNavMeshCreateParams DetourParams(const NavMeshSettings& settings, const rcConfig& cfg, const PolygonMeshes& meshes) {
    const rcPolyMesh& pmesh = *meshes.polys;
    const rcPolyMeshDetail& dmesh = *meshes.detail;
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    return params;
}

// The Detour mesh and its query over the baked polygons; null on failure (logged).
std::unique_ptr<NavMesh::Impl> CreateDetourMesh(dtNavMeshCreateParams params) {
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Fail("could not create Detour data");
        return nullptr;
    }
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds; until then it belongs to
    // this function, hence the dtFree on failure. Impl's destructor releases the mesh itself.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Fail("could not initialise the Detour mesh");
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    // 2048 caps the nodes one search may use; a search that runs out ends with a partial path.
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 2048))) {
        Fail("could not initialise the query");
        return nullptr;
    }
    impl->filter.setIncludeFlags(kWalkFlag);
    impl->filter.setExcludeFlags(0);
    return impl;
}

}  // namespace

// The query holds a pointer to the mesh, so it goes first. Both calls accept null, which matters
// when CreateDetourMesh gives up halfway.
NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Defined here because destroying _impl needs the complete Impl type.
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

// Clearing first means that a failure at a later step leaves no old mesh behind. The version goes
// up by one there and by one more on success: from 0, a failed build gives 1 and a good one 2.
bool NavMesh::Build(const TriangleSoup& soup, const NavMeshSettings& settings) {
    Clear();
    _settings = settings;
    if (soup.TriangleCount() == 0) {
        Log::Warning("NavMesh::Build: no walkable triangles");
        return false;
    }
    const RecastInput input = ToRecastInput(soup);
    const rcConfig cfg = MakeConfig(settings, input);
    rcContext ctx(false);
    HeightfieldPtr solid = RasterizeWalkable(ctx, cfg, input);
    if (!solid) return false;
    CompactHeightfieldPtr chf = BuildRegions(ctx, cfg, std::move(solid));
    if (!chf) return false;
    const std::optional<PolygonMeshes> polygons = BuildPolygons(ctx, cfg, *chf);
    if (!polygons) return false;
    std::unique_ptr<Impl> impl = CreateDetourMesh(DetourParams(settings, cfg, *polygons));
    if (!impl) return false;
    _impl = std::move(impl);
    ++_version;
    return true;
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 point, glm::vec3 extents) const {
    if (!_impl) return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed without finding a polygon, in which case ref is 0, so both are
    // tested.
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
    // A path that stops short ends in a polygon other than the goal's, so the goal moves to the
    // closest point on the last polygon reached.
    if (polys[polyCount - 1] != endRef) q.closestPointOnPoly(polys[polyCount - 1], end, goal, nullptr);

    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    q.findStraightPath(start, goal, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i) out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return out;
}

}  // namespace Engine
