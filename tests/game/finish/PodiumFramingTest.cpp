#include "game/finish/PodiumFraming.h"

#include "engine/render/CameraView.h"
#include "game/camera/CameraController.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using Vorn::PodiumFraming;

namespace {

struct Screen {
    float width, height, verticalFieldOfView;
} const kScreens[] = {{720, 1280, 72.7f}, {1280, 720, 55}, {1080, 2400, 84.6f}};

const Quat kRotation = QuatFromEuler({10, 0, 0});

// The columns rise to n, n / 2 and n / 3 (first, second, third), 2.5 m into the finish.
std::vector<Vec3> Tops(float n) { return {{0, n, 2.5f}, {-2, n / 2, 2.5f}, {2, n / 3, 2.5f}}; }

CameraView View(Vec3 at, Screen s, Quat rotation = kRotation) {
    return CameraView::Perspective(at, rotation, s.verticalFieldOfView, 0.3f, 500, {s.width, s.height});
}

}  // namespace

// Free to stand anywhere, the camera keeps every place and its racer inside the band, however
// tall the columns, on tall and wide screens.
TEST(PodiumFraming, WithNoLimitEveryPlaceFitsTheBand) {
    PodiumFraming framing;
    framing.maxDistance = 1000;
    for (float n : {0.0f, 12.0f, 40.0f, 100.0f})
        for (Screen s : kScreens) {
            std::vector<Vec3> points;
            for (Vec3 top : Tops(n))
                for (float side : {-framing.sideRoom, framing.sideRoom})
                    for (float up : {0.0f, framing.racerHeight}) points.push_back(top + Vec3(side, up, 0));
            const Vec3 at = framing.CameraPosition(points, kRotation, s.verticalFieldOfView, s.width / s.height);
            EXPECT_TRUE(framing.Fits(points, at, kRotation, s.verticalFieldOfView, s.width / s.height));
            float highest = 0, lowest = 1, leftmost = 1, rightmost = 0;
            for (Vec3 p : points) {
                const Vec3 v = View(at, s).WorldToViewport(p);
                EXPECT_TRUE(v.z > 0 && v.x > 0.03f && v.x < 0.97f && v.y > framing.viewportBottom - 0.01f &&
                            v.y < framing.viewportTop + 0.01f)
                    << "n " << n << " on " << s.width << "x" << s.height << ": (" << p.x << ", " << p.y << ") at ("
                    << v.x << ", " << v.y << ")";
                highest = std::max(highest, v.y);
                lowest = std::min(lowest, v.y);
                leftmost = std::min(leftmost, v.x);
                rightmost = std::max(rightmost, v.x);
            }
            EXPECT_TRUE(highest - lowest > (framing.viewportTop - framing.viewportBottom) * 0.95f ||
                        rightmost - leftmost > 0.9f * 0.95f)
                << "as near as it may: the band's height or nine tenths of the width filled";
        }
}

// Held between the podium and the arch and above the ground, the camera shows the winner with
// its label large at every column height, and the lower places while they fit: all three on a
// low podium.
TEST(PodiumFraming, TheWinnerStaysLargeAndInFrontOfTheArch) {
    PodiumFraming framing;
    for (float n : {0.0f, 1.0f, 3.0f, 12.0f, 40.0f, 100.0f})
        for (Screen s : kScreens) {
            SCOPED_TRACE(testing::Message() << "n " << n << " on " << s.width << "x" << s.height);
            const std::vector<Vec3> tops = Tops(n);
            const PodiumFraming::Shot shot =
                framing.Choose(tops, kRotation, s.verticalFieldOfView, s.width / s.height, framing.lowest);
            const CameraView view = View(shot.position, s, shot.rotation);
            EXPECT_GE(shot.position.y, framing.lowest - 1e-3f) << "above the finish's ground";
            const float figure = view.WorldToViewport(tops[0] + Vec3(0, 1.7f, 0)).y - view.WorldToViewport(tops[0]).y;
            EXPECT_GE(figure, 1.0f / 8);
            const Vec3 label = view.WorldToViewport(tops[0] + Vec3(0, 2.15f, 0));
            EXPECT_LT(label.y, 0.97f) << "the winner's name label is on screen";
            EXPECT_GT(view.WorldToViewport(tops[0]).y, 0.45f) << "the winner stands above the title";
            EXPECT_LE(2.5f - shot.position.z, framing.maxDistance + 1e-3f) << "no farther back than the arch";
            if (n == 0 && s.width / s.height > 0.56f) {
                EXPECT_EQ(shot.places, 3) << "a narrower phone names the third";
            }
            if (n >= 12) {
                EXPECT_EQ(shot.places, 1) << "tall columns leave the lower places below the picture";
            }
            for (int i = 1; i < shot.places; ++i) {
                const Vec3 v = view.WorldToViewport(tops[i] + Vec3(0, 1.7f, 0));
                EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "place " << i + 1 << " is in the shot";
            }
        }
}

// The glide to the podium rises over the arch, crosses above it and sinks onto the camera point.
TEST(PodiumFraming, TheGlideToThePodiumKeepsAboveTheArchWhileItCrossesIt) {
    constexpr float kArchZ = -5, kClear = 7.8f;
    struct Case {
        Vec3 from, to;
    } cases[] = {
        {{0, 12.5f, -9.5f}, {0, 3, -4.4f}},  // the player crossing the line, a low podium
        {{-3, 5, -60}, {0, 41, -4.4f}},      // a bot won, the player far back and low; a tall podium
        {{2, 14, -14}, {0, 20, -4.4f}},      // zoomed out behind the line
    };
    for (const Case& c : cases)
        for (int i = 0; i <= 2000; ++i) {
            const Vec3 p = Vorn::CameraController::GlidePoint(c.from, c.to, kClear, i / 2000.0f);
            if (std::abs(p.z - kArchZ) < 0.5f) {
                EXPECT_GE(p.y, kClear) << "at " << p.x << ", " << p.y << ", " << p.z;
            }
        }
    EXPECT_EQ(Vorn::CameraController::GlidePoint({1, 2, 3}, {4, 5, 6}, 0, 0), Vec3(1, 2, 3));
    EXPECT_EQ(Vorn::CameraController::GlidePoint({1, 2, 3}, {4, 5, 6}, 0, 1), Vec3(4, 5, 6));
}
