/*
 * Moves its own transform so that the main camera's view angle fits the podium into a horizontal
 * band of the screen. Frame collects corner points around each place and its racer, and
 * CameraPosition turns them into a position without touching the scene. The places are read again
 * on each call, so the result follows the columns as they rise.
 */
#include "game/finish/PodiumFraming.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn {

using namespace Engine;

void PodiumFraming::Serialize(Archive& a) {
    a("places", places)("viewportBottom", viewportBottom)("viewportTop", viewportTop)("racerHeight", racerHeight);
    a("sideRoom", sideRoom)("minDistance", minDistance);
}

Vec3 PodiumFraming::CameraPosition(const std::vector<Vec3>& points, Quat rotation, float verticalFieldOfView,
                                   float aspect) const {
    // The points are measured along the camera's own axes, so the extents below are screen width
    // and height whatever the rotation.
    const Vec3 right = rotation * Vec3(1, 0, 0), up = rotation * Vec3(0, 1, 0), forward = rotation * Vec3(0, 0, 1);
    constexpr float kInf = std::numeric_limits<float>::max();
    Vec2 lo(kInf), hi(-kInf);
    Vec3 centre(0);
    for (Vec3 p : points) {
        lo = glm::min(lo, Vec2(glm::dot(p, right), glm::dot(p, up)));
        hi = glm::max(hi, Vec2(glm::dot(p, right), glm::dot(p, up)));
        centre += p;
    }
    centre /= static_cast<float>(std::max<std::size_t>(points.size(), 1));
    const float t = std::tan(glm::radians(verticalFieldOfView) * 0.5f);
    // The floor keeps the division below finite when top and bottom meet or are swapped.
    const float band = std::max(viewportTop - viewportBottom, 0.05f);
    // At distance d the screen is 2 d t high and 2 d t aspect wide; the podium's height fills
    // the band, its width at most nine tenths of the screen.
    const float distance = std::max(
        {minDistance, (hi.y - lo.y) / (2 * t * band), (hi.x - lo.x) / (2 * t * std::max(aspect, 0.1f) * 0.9f)});
    // The middle of the podium lands on the middle of the band, above the screen's centre.
    const float bandMiddle = (viewportTop + viewportBottom) * 0.5f - 0.5f;
    // The centre is a mean of the points, not the middle of their extents; these two terms correct
    // for the difference.
    const float middleUp = (lo.y + hi.y) * 0.5f - glm::dot(centre, up);
    const float middleRight = (lo.x + hi.x) * 0.5f - glm::dot(centre, right);
    // With the default band the middle lies 0.23 above the screen's centre. A podium 10 high makes
    // the screen about 29.4 high at its distance, so the camera drops about 6.8 and the podium
    // appears higher.
    return centre + right * middleRight + up * (middleUp - bandMiddle * 2 * t * distance) - forward * distance;
}

void PodiumFraming::Frame() {
    std::vector<Vec3> points;
    for (const auto& ref : places) {
        const GameObject* place = ref.Get();
        if (!place) continue;
        const Vec3 top = place->transform().position();
        for (float side : {-sideRoom, sideRoom}) {
            points.push_back(top + Vec3(side, 0, 0));
            points.push_back(top + Vec3(side, racerHeight, 0));
        }
    }
    const Camera* camera = Camera::Main();
    if (points.empty() || !camera) return;
    transform().SetPosition(
        CameraPosition(points, transform().rotation(), camera->VerticalFieldOfView(), Screen::Aspect()));
}

}  // namespace Vorn
