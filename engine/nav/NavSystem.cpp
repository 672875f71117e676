/*
 * Builds the level's mesh from its colliders and keeps the registered agents in step with the
 * crowd. Tweens sends changed agent settings to the crowd, advances it, then copies positions and,
 * if wanted, rotations back to the transforms. Agents are listed from Register to Unregister, and
 * a scene switch registers the survivors again.
 */
#include "engine/nav/NavSystem.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleSoup.h"

#include <algorithm>

namespace Engine {

namespace {
// Lets Tweens spot edited fields; a parameter left out here would not reach the crowd when changed
// on its own.
bool operator==(const Crowd::AgentParams& x, const Crowd::AgentParams& y) {
    return x.radius == y.radius && x.height == y.height && x.speed == y.speed && x.acceleration == y.acceleration &&
           x.angularSpeed == y.angularSpeed && x.stoppingDistance == y.stoppingDistance && x.avoidance == y.avoidance;
}
}  // namespace

NavSystem::NavSystem(World& world) : _world(world) {}
NavSystem::~NavSystem() = default;

bool NavSystem::Rebuild() {
    TriangleSoup soup;
    for (Collider* c : _world.FindAll<Collider>())
        if (c->walkable && !c->isTrigger) c->AppendTriangles(soup);
    return _mesh.Build(soup, settings);
}

void NavSystem::Register(NavMeshAgent& a) {
    // A valid handle means the agent has already joined; going on would add it twice.
    if (_crowd->IsValid(a._agent)) return;
    a._agent = _crowd->Add(a.transform().position(), a.CrowdParams(), a.transform().rotation());
    _agents.emplace_back(&a);
}

void NavSystem::Unregister(NavMeshAgent& a) {
    if (_crowd->IsValid(a._agent)) _crowd->Remove(a._agent);
    a._agent = {};
    std::erase_if(_agents, [&a](const Ref<NavMeshAgent>& r) { return r.Get() == &a || !r; });
}

void NavSystem::SceneUnloaded() {
    _mesh.Clear();
    _crowd = std::make_unique<Crowd>(_mesh);
    // Agents of persistent objects outlive the level; they join the new crowd afresh.
    std::vector<Ref<NavMeshAgent>> survivors = std::move(_agents);
    _agents.clear();
    for (const Ref<NavMeshAgent>& ref : survivors)
        if (NavMeshAgent* a = ref.Get()) {
            // A handle from the old crowd must not pass Register's validity test, or the agent
            // would be skipped.
            a->_agent = {};
            Register(*a);
        }
}

void NavSystem::Tweens() {
    // Expired refs go first because the next loop dereferences without a check.
    std::erase_if(_agents, [](const Ref<NavMeshAgent>& r) { return !r; });
    for (const Ref<NavMeshAgent>& ref : _agents) {
        NavMeshAgent& a = *ref.Get();
        if (Crowd::AgentParams p = a.CrowdParams(); !(p == _crowd->Params(a._agent))) _crowd->SetParams(a._agent, p);
    }
    _crowd->Update(_world.Time().deltaTime);
    for (const Ref<NavMeshAgent>& ref : _agents) {
        NavMeshAgent* a = ref.Get();
        if (!a) continue;
        a->transform().SetPosition(_crowd->Position(a->_agent));
        if (a->updateRotation) a->transform().SetRotation(_crowd->Rotation(a->_agent));
    }
}

}  // namespace Engine
