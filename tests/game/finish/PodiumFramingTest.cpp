#include "game/finish/PodiumFraming.h"

#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

using namespace Engine;
using Vorn::PodiumFraming;

// The three columns rise to n, n / 2 and n / 3: from any winner's count the camera must keep
// every place and its racer inside the band above the result panel, on tall and wide screens.
TEST(PodiumFraming, EveryPlaceStaysInTheBandWhateverTheColumnsHeights) {
    PodiumFraming framing;
    const Quat rotation = QuatFromEuler({10, 0, 0});
    struct Screen {
        float width, height, verticalFieldOfView;
    } screens[] = {{720, 1280, 72.7f}, {1280, 720, 55}, {1080, 2400, 84.6f}};
    for (float n : {0.0f, 12.0f, 40.0f, 100.0f})
        for (Screen s : screens) {
            std::vector<Vec3> points;
            for (auto [x, height] : {std::pair{0.0f, n}, {-2.0f, n / 2}, {2.0f, n / 3}})
                for (float side : {-framing.sideRoom, framing.sideRoom})
                    for (float up : {0.0f, framing.racerHeight}) points.push_back(Vec3(x + side, height + up, 2.5f));
            const Vec3 at = framing.CameraPosition(points, rotation, s.verticalFieldOfView, s.width / s.height);
            const CameraView view =
                CameraView::Perspective(at, rotation, s.verticalFieldOfView, 0.3f, 500, {s.width, s.height});
            for (Vec3 p : points) {
                const Vec3 v = view.WorldToViewport(p);
                EXPECT_TRUE(v.z > 0 && v.x > 0.03f && v.x < 0.97f && v.y > framing.viewportBottom - 0.03f &&
                            v.y < framing.viewportTop + 0.03f)
                    << "n " << n << " on " << s.width << "x" << s.height << ": (" << p.x << ", " << p.y << ") at ("
                    << v.x << ", " << v.y << ")";
            }
        }
}
