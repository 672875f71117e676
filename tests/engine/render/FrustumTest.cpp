#include "engine/render/Frustum.h"

#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct SphereCase {
    glm::vec3 centre;
    float radius;
    bool inside;
};

// A camera at the origin looking along +z, 90 degrees vertically, square, near 1, far 50.
TEST(FrustumTest, KeepsSpheresThatReachIntoTheView) {
    const CameraView camera =
        CameraView::Perspective({0, 0, 0}, CameraView::LookRotation({0, 0, 1}), 90.0f, 1.0f, 50.0f, {100, 100});
    const Frustum frustum(camera.projection * camera.view);
    const SphereCase cases[] = {
        {{0, 0, 10}, 0.5f, true},     {{0, 0, -10}, 0.5f, false},  // behind
        {{0, 0, 0.8f}, 0.5f, true},                                // across the near plane
        {{0, 0, 0.2f}, 0.5f, false},                               // short of it
        {{0, 0, 60}, 5.0f, false},                                 // past the far plane
        {{0, 0, 52}, 5.0f, true},                                  // across it
        {{15, 0, 10}, 1.0f, false},                                // right of the view
        {{10.5f, 0, 10}, 1.0f, true},                              // across its right side
        {{0, -15, 10}, 1.0f, false},                               // below
    };
    for (const SphereCase& c : cases)
        EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.inside)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
}

}  // namespace
}  // namespace Engine
