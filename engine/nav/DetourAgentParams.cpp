/*
 * Turns an agent's settings into Detour's, scaling its query ranges by radius; angular speed and
 * stopping distance are not passed on.
 */
#include "engine/nav/DetourAgentParams.h"

namespace Engine {

dtCrowdAgentParams ToDetourAgentParams(const Crowd::AgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // At radius 0.5 these come to 6 and 15 units.
    d.collisionQueryRange = p.radius * 12;
    d.pathOptimizationRange = p.radius * 30;
    d.separationWeight = 2;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}

}  // namespace Engine
