#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Vorn {

// Sits on the finish's camera point and moves it, every frame, so that a camera parked there
// sees every podium place with its racer inside a band of the screen (above the result page's
// title and panel) while the columns rise to their different heights. The point keeps its
// rotation; only its distance and height change.
class PodiumFraming : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> places;
    float viewportBottom = 0.56f;  // the band the podium fills, as fractions of the screen height
    float viewportTop = 0.9f;
    float racerHeight = 2.0f;  // above a place's top
    float sideRoom = 1.0f;     // beside the outer places
    float minDistance = 8.0f;

    void Serialize(Engine::Archive& a) override;
    void OnAfterFrame() override { Frame(); }
    void Frame();

    // Where a camera of this rotation and vertical angle stands to show the points inside the
    // band, on a screen of this aspect (width over height).
    Engine::Vec3 CameraPosition(const std::vector<Engine::Vec3>& points, Engine::Quat rotation,
                                float verticalFieldOfView, float aspect) const;
};

}  // namespace Vorn
