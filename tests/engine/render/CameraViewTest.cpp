/*
 * Checks the camera's projections against values computed separately and against their own
 * inverses. Viewport coordinates run from 0 to 1 across the view with y up, screen coordinates are
 * the same scaled to pixels, and in both z is the distance along the camera's forward axis. The
 * first tests pin placement for simple cameras. The round trip then feeds the output of
 * WorldToScreen into ScreenToWorld and ScreenToWorldRay, so it shows only that they agree with
 * each other.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

constexpr glm::vec2 kScreen{360.0f, 640.0f};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(CameraTest, PerspectiveViewportOfPointsInFront) {
    // glm::quat takes w first, so this is the identity turn and the camera looks along +z. The 60
    // degrees are the full vertical angle, hence the tangent of 30 below.
    const CameraView camera = CameraView::Perspective({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, 0.1f, 100.0f, kScreen);
    const float tanHalf = std::tan(glm::radians(30.0f));
    const float aspect = kScreen.x / kScreen.y;
    struct Case {
        glm::vec3 world;
        const char* name;
    } cases[] = {
        {{0, 0, 10}, "straight ahead"}, {{2, 0, 10}, "right"}, {{0, 3, 5}, "up"},
        {{-1, -1, 4}, "down left"},     {{5, 5, 50}, "far"},   {{0, 0, 0.5f}, "near"},
    };
    for (const Case& c : cases) {
        // Worked for "right": at z 10 the half width of the view is 10 * 0.577 * 0.5625 = 3.25, so
        // x = 2 lands at 0.5 + 0.5 * 2 / 3.25 = 0.81.
        const glm::vec3 expected(0.5f + 0.5f * c.world.x / (c.world.z * tanHalf * aspect),
                                 0.5f + 0.5f * c.world.y / (c.world.z * tanHalf), c.world.z);
        ExpectNear(camera.WorldToViewport(c.world), expected, 1e-4f, c.name);
        ExpectNear(camera.WorldToScreen(c.world), expected * glm::vec3(kScreen, 1.0f), 0.05f, c.name);
    }
}

TEST(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    const CameraView camera = CameraView::Perspective({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, 0.1f, 100.0f, kScreen);
    // Depth keeps its sign, which is how a caller can tell a point behind the camera from one in
    // front.
    EXPECT_NEAR(camera.WorldToViewport({1, 0, -5}).z, -5.0f, 1e-4f);
}

TEST(CameraTest, RotatedCameraLooksAlongItsForward) {
    // Turned 90 degrees about y, forward is +x and right is -z, as Transform has it.
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const CameraView camera = CameraView::Perspective({1, 2, 3}, turn, 60.0f, 0.1f, 100.0f, kScreen);
    ExpectNear(camera.Forward(), {1, 0, 0}, 1e-5f, "forward");
    ExpectNear(camera.WorldToViewport({11, 2, 3}), {0.5f, 0.5f, 10.0f}, 1e-4f, "ahead");
    // One unit towards -z is to the camera's right, so the point must land right of centre; a
    // mirrored view would fail here.
    EXPECT_GT(camera.WorldToViewport({11, 2, 2}).x, 0.5f);
}

TEST(CameraTest, OrthographicIgnoresDepthForPlacement) {
    const CameraView camera = CameraView::Orthographic({0, 0, 0}, glm::quat(1, 0, 0, 0), 5.0f, 0.1f, 100.0f, kScreen);
    for (float depth : {1.0f, 10.0f, 90.0f}) {
        // The size 5 is half the view's height, so y = 5 is the top edge at every depth. The half
        // width follows from the aspect: 5 * 360 / 640 = 2.81.
        ExpectNear(camera.WorldToViewport({0, 5, depth}), {0.5f, 1.0f, depth}, 1e-4f, "top edge");
        ExpectNear(camera.WorldToViewport({-5 * kScreen.x / kScreen.y, 0, depth}), {0.0f, 0.5f, depth}, 1e-4f,
                   "left edge");
    }
}

TEST(CameraTest, ScreenRoundTripsAndRaysHitThePoint) {
    const glm::vec3 points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 0.5f, 7}, {1, -2, -1}, {0.2f, 6, 3}};
    const CameraView cameras[] = {
        CameraView::Perspective({0, 8, -10}, CameraView::LookRotation({0, -8, 10}), 50.0f, 0.3f, 200.0f, kScreen),
        CameraView::Perspective({5, 3, 5}, CameraView::LookRotation({-5, -3, -5}), 70.0f, 0.1f, 100.0f, {1280, 720}),
        CameraView::Orthographic({0, 20, 0}, CameraView::LookRotation({0, -1, 0}), 12.0f, 0.1f, 100.0f, kScreen),
    };
    for (const CameraView& camera : cameras) {
        for (glm::vec3 p : points) {
            const glm::vec3 screen = camera.WorldToScreen(p);
            ASSERT_GT(screen.z, 0.0f);
            ExpectNear(camera.ScreenToWorld(screen), p, 1e-3f, "round trip");
            const Ray ray = camera.ScreenToWorldRay(glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The distance check below would also pass for a ray pointing backwards, so the
            // direction is tested on its own.
            EXPECT_GT(glm::dot(ray.direction, camera.Forward()), 0.0f);
            const glm::vec3 toPoint = p - ray.origin;
            // Projects the point onto the ray's line; the dot product is a length along it only
            // because the direction has unit length.
            const glm::vec3 closest = ray.origin + ray.direction * glm::dot(toPoint, ray.direction);
            EXPECT_LT(glm::distance(closest, p), 1e-3f);
        }
    }
}

TEST(CameraTest, LookRotationPointsForwardAndKeepsUp) {
    const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, -1, 2}, {0, -1, 0}, {0, 1, 0}};
    for (glm::vec3 d : directions) {
        const glm::quat q = CameraView::LookRotation(d);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(d), 1e-5f, "forward");
        const glm::vec3 right = q * glm::vec3(1, 0, 0);
        // Looking straight up or down leaves no single level right vector, so there only the
        // forward direction is checked.
        if (std::abs(glm::normalize(d).y) < 0.99f) {
            EXPECT_NEAR(right.y, 0.0f, 1e-5f) << "right stays level";
        }
    }
}

}  // namespace
}  // namespace Engine
