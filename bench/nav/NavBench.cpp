// Nav mesh build of the four-island level, and one crowd update of four racers through
// Engine::Crowd next to raw DetourCrowd on the same mesh.
#include "bench/physics/RaceLevel.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/DetourAgentParams.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshImpl.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace Engine;

constexpr int kAgents = 4;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kArrived = 1.0f;

TriangleSoup Level() {
    TriangleSoup soup;
    for (const RaceLevel::Box& b : RaceLevel::Boxes()) soup.AddBox(b.centre, b.halfExtents);
    return soup;
}

// Built on first use and then shared, so both crowd benchmarks walk the same mesh and neither
// times its building.
const NavMesh& SharedMesh() {
    static const NavMesh& mesh = []() -> const NavMesh& {
        static NavMesh m;
        m.Build(Level());
        return m;
    }();
    return mesh;
}

// Each racer laps the ring of islands: from its own island to the next, and on.
glm::vec3 Waypoint(int lap) { return RaceLevel::IslandTop(lap % 4); }

void BM_NavMeshBuild(benchmark::State& state) {
    const TriangleSoup soup = Level();
    NavMesh mesh;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(soup));
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// Racer i starts on island i and heads for i + 1. The target number only grows, and Waypoint wraps
// it: racer 3 heads for 4, which is island 0.
void BM_OurCrowdUpdate(benchmark::State& state) {
    const NavMesh& mesh = SharedMesh();
    // The same agent limit and radius as the raw crowd's init below; change them together or the
    // two timings stop being comparable.
    Crowd crowd(mesh, 8, 0.6f);
    std::array<AgentHandle, kAgents> agents;
    std::array<int, kAgents> next;
    for (int i = 0; i < kAgents; ++i) {
        agents[i] = crowd.Add(Waypoint(i), Crowd::AgentParams{});
        next[i] = i + 1;
        crowd.SetDestination(agents[i], Waypoint(next[i]));
    }
    for (auto _ : state) {
        crowd.Update(kDt);
        for (int i = 0; i < kAgents; ++i)
            if (glm::distance(crowd.Position(agents[i]), Waypoint(next[i])) < kArrived)
                crowd.SetDestination(agents[i], Waypoint(++next[i]));
    }
    // Racer 0 starts with target 1, so the difference is the number of islands it has reached: a
    // target of 5 means four.
    state.counters["laps_of_an_island"] = static_cast<double>(next[0] - 1);
}
BENCHMARK(BM_OurCrowdUpdate)->Unit(benchmark::kMicrosecond);

void BM_RawDetourCrowdUpdate(benchmark::State& state) {
    const NavMesh& mesh = SharedMesh();
    // Detour allocates the crowd itself, so it must go back through dtFreeCrowd, not delete.
    std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd(dtAllocCrowd(), &dtFreeCrowd);
    crowd->init(8, 0.6f, mesh.Internal()->mesh);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    // Detour wants a polygon and a point on it, so the target is first snapped to the nearest
    // polygon within the crowd's query extents.
    auto request = [&](int agent, glm::vec3 target) {
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&target.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(agent, ref, nearest);
    };
    const dtCrowdAgentParams params = ToDetourAgentParams(Crowd::AgentParams{});
    std::array<int, kAgents> agents;
    std::array<int, kAgents> next;
    for (int i = 0; i < kAgents; ++i) {
        const glm::vec3 start = Waypoint(i);
        agents[i] = crowd->addAgent(&start.x, &params);
        next[i] = i + 1;
        request(agents[i], Waypoint(next[i]));
    }
    // Arrival checks and new requests are timed along with the update, as in the loop of
    // BM_OurCrowdUpdate.
    for (auto _ : state) {
        crowd->update(kDt, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const float* p = crowd->getAgent(agents[i])->npos;
            if (glm::distance(glm::vec3(p[0], p[1], p[2]), Waypoint(next[i])) < kArrived)
                request(agents[i], Waypoint(++next[i]));
        }
    }
    state.counters["laps_of_an_island"] = static_cast<double>(next[0] - 1);
}
BENCHMARK(BM_RawDetourCrowdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
