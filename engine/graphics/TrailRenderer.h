#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <deque>

namespace Engine {

// A ribbon behind a moving object, fading from startColor; shown while emitting.
class TrailRenderer : public Component {
public:
    Color startColor{1, 1, 1, 1};
    float time = 0.3f;
    float width = 0.15f;
    bool emitting = true;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void Clear() { _points.clear(); }

    struct Point {
        Vec3 position;
        double born;
    };
    const std::deque<Point>& points() const { return _points; }

private:
    std::deque<Point> _points;
};

}  // namespace Engine
