/*
 * Records where the object has been, as timed points that RenderSystem turns into a ribbon.
 */
#include "engine/graphics/TrailRenderer.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"

namespace Engine {

void TrailRenderer::OnEnable() { world().GetSystem<RenderSystem>().Add(this); }
void TrailRenderer::OnDisable() { world().GetSystem<RenderSystem>().Remove(this); }

void TrailRenderer::Serialize(Archive& a) {
    a("startColor", startColor)("time", time)("width", width)("emitting", emitting);
}

void TrailRenderer::OnAfterFrame() {
    // Expiry comes before the emitting check, so a stopped trail still shrinks away from its
    // oldest end.
    double now = world().Time().time;
    while (!_points.empty() && now - _points.front().born > time) _points.pop_front();
    if (!emitting) return;
    Vec3 p = transform().position();
    // Steps of 0.05 or less add nothing, so an object at rest does not pile up points.
    if (_points.empty() || glm::distance(_points.back().position, p) > 0.05f) _points.push_back({p, now});
}

}  // namespace Engine
