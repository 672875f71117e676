#include "engine/render/ShadowCasterCache.h"

#include <algorithm>
#include <cstring>

namespace Engine {

bool ShadowCasterCache::Less(const Caster& a, const Caster& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    // Any total order serves: a caster that stood still keeps its exact bits.
    return std::memcmp(&a.model, &b.model, sizeof a.model) < 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

bool ShadowCasterCache::Contains(const std::vector<Caster>& sorted, const Caster& caster) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), caster, Less);
    return it != sorted.end() && !Less(caster, *it);
}

bool ShadowCasterCache::Update(const std::vector<Caster>& casters, const glm::mat4& lightViewProjection) {
    _current.assign(casters.begin(), casters.end());
    std::sort(_current.begin(), _current.end(), Less);
    auto same = [](const Caster& a, const Caster& b) { return !Less(a, b) && !Less(b, a); };
    _current.erase(std::unique(_current.begin(), _current.end(), same), _current.end());

    bool stale = lightViewProjection != _lightViewProjection ||
                 !std::includes(_current.begin(), _current.end(), _layer.begin(), _layer.end(), Less);
    if (!stale) {
        // Casters drawn every frame although they stand still are worth a new layer once they
        // are a quarter of the frame's casters (on the first frames, all of them).
        std::size_t settled = 0;
        for (const Caster& caster : _current)
            if (!Contains(_layer, caster) && Contains(_previous, caster)) ++settled;
        stale = settled * 4 > _current.size();
    }
    if (stale) {
        _wholeLayer = lightViewProjection != _lightViewProjection || _layer.empty();
        _lightViewProjection = lightViewProjection;
        std::vector<Caster> layer;
        std::set_intersection(_current.begin(), _current.end(), _previous.begin(), _previous.end(),
                              std::back_inserter(layer), Less);
        _changed.clear();
        if (!_wholeLayer)
            std::set_symmetric_difference(_layer.begin(), _layer.end(), layer.begin(), layer.end(),
                                          std::back_inserter(_changed), Less);
        _layer = std::move(layer);
    }
    _stillIndices.clear();
    _movingIndices.clear();
    for (std::uint32_t i = 0; i < casters.size(); ++i) {
        const bool still = Contains(_layer, casters[i]);
        if (stale && still) _stillIndices.push_back(i);
        if (!still) _movingIndices.push_back(i);
    }
    std::swap(_previous, _current);
    return stale;
}

}  // namespace Engine
