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
    a("columnShown", columnShown)("sideRoom", sideRoom)("minDistance", minDistance)("maxDistance", maxDistance);
    a("minWinnerShare", minWinnerShare)("lowest", lowest);
}

void PodiumFraming::OnCreate() { _rotation = transform().rotation(); }

// Exact in perspective: a point p is inside the band while (p - c)·up lies between
// tanBottom and tanTop times (p - c)·forward, which is linear in the camera position c; the
// nearest c where every point fits has the outermost points on the band's edges.
Vec3 PodiumFraming::CameraPosition(const std::vector<Vec3>& points, Quat rotation, float verticalFieldOfView,
                                   float aspect) const {
    const Vec3 right = rotation * Vec3(1, 0, 0), up = rotation * Vec3(0, 1, 0), forward = rotation * Vec3(0, 0, 1);
    if (points.empty()) return {};
    const float t = std::tan(glm::radians(verticalFieldOfView) * 0.5f);
    const float tanTop = (2 * viewportTop - 1) * t, tanBottom = (2 * viewportBottom - 1) * t;
    const float tanSide = 0.9f * t * std::max(aspect, 0.1f);  // the podium's width at most nine tenths
    constexpr float kInf = std::numeric_limits<float>::max();
    float top = -kInf, bottom = kInf, left = -kInf, rightmost = kInf;
    for (Vec3 p : points) {
        const float f = glm::dot(p, forward), u = glm::dot(p, up), r = glm::dot(p, right);
        top = std::max(top, u - tanTop * f);
        bottom = std::min(bottom, u - tanBottom * f);
        left = std::max(left, r - tanSide * f);
        rightmost = std::min(rightmost, r + tanSide * f);
    }
    const float band = std::max(tanTop - tanBottom, 1e-3f);
    const float depth = std::min((bottom - top) / band, (rightmost - left) / (2 * tanSide));
    const float height = (top + tanTop * depth + bottom + tanBottom * depth) * 0.5f;
    const float across = (left + tanSide * depth + rightmost - tanSide * depth) * 0.5f;
    Vec3 at = forward * depth + up * height + right * across;

    // Kept between the podium and the arch by moving along a ray of the band: nearer, along its
    // top edge, so the points there stay on it and the overflow goes down (a racer keeps its
    // head and label); farther, along its middle, so the picture shrinks about that middle.
    Vec3 heading(forward.x, 0, forward.z);
    if (glm::length(heading) < 1e-3f) return at;
    heading = glm::normalize(heading);
    float gap = kInf;
    for (Vec3 p : points) gap = std::min(gap, glm::dot(p - at, heading));
    const float wanted = std::clamp(gap, minDistance, std::max(minDistance, maxDistance));
    const Vec3 ray = glm::normalize(forward + up * (gap > wanted ? tanTop : (tanTop + tanBottom) * 0.5f));
    const float along = glm::dot(ray, heading);
    if (along > 1e-3f) at += ray * ((gap - wanted) / along);
    return at;
}

float PodiumFraming::PlaceShare(Vec3 placeTop, Vec3 camera, Quat rotation, float verticalFieldOfView) const {
    const Vec3 up = rotation * Vec3(0, 1, 0), forward = rotation * Vec3(0, 0, 1);
    const float t = std::tan(glm::radians(verticalFieldOfView) * 0.5f);
    auto screenY = [&](Vec3 p) {
        const float f = std::max(glm::dot(p - camera, forward), 1e-3f);
        return glm::dot(p - camera, up) / f / (2 * t);
    };
    return screenY(placeTop + Vec3(0, racerHeight, 0)) - screenY(placeTop);
}

// Held to the arch, the camera may stand nearer than the fit: then the points overflow the band.
bool PodiumFraming::Fits(const std::vector<Vec3>& points, Vec3 camera, Quat rotation, float verticalFieldOfView,
                         float aspect) const {
    const Vec3 right = rotation * Vec3(1, 0, 0), up = rotation * Vec3(0, 1, 0), forward = rotation * Vec3(0, 0, 1);
    const float t = std::tan(glm::radians(verticalFieldOfView) * 0.5f);
    constexpr float kSlack = 0.01f, kBelow = 0.06f;
    for (Vec3 p : points) {
        const float f = glm::dot(p - camera, forward);
        if (f <= 0) return false;
        const float y = 0.5f + glm::dot(p - camera, up) / f / (2 * t);
        const float x = 0.5f + glm::dot(p - camera, right) / f / (2 * t * aspect);
        if (y < viewportBottom - kBelow || y > viewportTop + kSlack || x < 0 || x > 1) return false;
    }
    return true;
}

PodiumFraming::Shot PodiumFraming::Choose(const std::vector<Vec3>& placeTops, Quat rotation, float verticalFieldOfView,
                                          float aspect, float floor) const {
    const float t = std::tan(glm::radians(verticalFieldOfView) * 0.5f);
    const float bandTop = std::atan((2 * viewportTop - 1) * t);
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    const float yaw = std::atan2(forward.x, forward.z);
    Shot shot;
    std::vector<Vec3> points, racers;
    for (int count = static_cast<int>(placeTops.size()); count >= 1; --count) {
        points.clear();
        racers.clear();
        Vec3 highest = placeTops[0] + Vec3(0, racerHeight, 0);
        for (int i = 0; i < count; ++i)
            for (float side : {-sideRoom, sideRoom}) {
                points.push_back(placeTops[i] + Vec3(side, -columnShown, 0));
                for (float up : {0.0f, racerHeight}) racers.push_back(placeTops[i] + Vec3(side, up, 0));
            }
        for (Vec3 p : racers)
            if (p.y > highest.y) highest = p;
        points.insert(points.end(), racers.begin(), racers.end());
        shot = {CameraPosition(points, rotation, verticalFieldOfView, aspect), rotation, count};
        if (shot.position.y < floor) {
            // On the floor, pitched so that the racers' top stays on the band's top edge.
            shot.position.y = floor;
            const Vec3 to = highest - shot.position;
            const float rise = std::atan2(to.y, glm::length(Vec2(to.x, to.z)));
            shot.rotation = QuatFromEuler({-glm::degrees(rise - bandTop), glm::degrees(yaw), 0});
        }
        if (count == 1 ||
            (Fits(racers, shot.position, shot.rotation, verticalFieldOfView, aspect) &&
             PlaceShare(placeTops[0], shot.position, shot.rotation, verticalFieldOfView) >= minWinnerShare))
            break;
    }
    return shot;
}

void PodiumFraming::Frame() {
    std::vector<Vec3> tops;
    for (const auto& ref : places)
        if (const GameObject* place = ref.Get()) tops.push_back(place->transform().position());
    const Camera* camera = Camera::Main();
    if (tops.empty() || !camera) return;
    const Transform* finish = transform().parent();
    const float floor = (finish ? finish->position().y : 0.0f) + lowest;
    const Shot shot = Choose(tops, _rotation, camera->VerticalFieldOfView(), Screen::Aspect(), floor);
    transform().SetPosition(shot.position);
    transform().SetRotation(shot.rotation);
}

}  // namespace Vorn
