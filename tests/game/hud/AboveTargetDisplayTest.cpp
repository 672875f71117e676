#include "game/racers/AboveTargetDisplay.h"

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

#include <glm/geometric.hpp>

using namespace Engine;
using Vorn::AboveTargetDisplay;

namespace {

// A camera at the origin and one element on a full-screen page, both real.
struct Display : UiFixture {
    GameObject* camera = nullptr;
    GameObject* target = nullptr;
    AboveTargetDisplay* display = nullptr;
    RectTransform* rect = nullptr;

    Display() {
        world.GetSystem<TweenSystem>();
        world.GetSystem<UiSystem>();
        camera = world.CreateObject("Camera");
        camera->AddComponent<Camera>();
        target = world.CreateObject("Racer");
        GameObject* page = Box("Page", nullptr, {0, 0}, {0, 0}, false);
        auto* pageRect = page->GetComponent<RectTransform>();
        // Anchors at opposite corners stretch the page over its parent, so a tag anchor of 0.5
        // means the middle of the screen.
        pageRect->anchorMin = {0, 0};
        pageRect->anchorMax = {1, 1};
        GameObject* tag = world.CreateObject("Tag", &page->transform());
        // Kept off while its components are added, so the display is switched on with its
        // RectTransform already beside it.
        tag->SetActive(false);
        rect = tag->AddComponent<RectTransform>();
        display = tag->AddComponent<AboveTargetDisplay>();
        tag->SetActive(true);
    }

    // A world point that the camera shows at this viewport position, `depth` ahead.
    Vec3 At(Vec2 viewport, float depth = 10) {
        Vec3 origin, direction;
        auto* cam = camera->GetComponent<Camera>();
        // Viewport y counts up from the bottom but the ray wants pixels down from the top, so 0.7
        // on a screen 720 high becomes 216. The current Screen size is used, so a test that
        // changes it must do so before calling At.
        cam->ScreenPointToRay({viewport.x * Screen::width, (1 - viewport.y) * Screen::height}, origin, direction);
        Vec3 eye = camera->transform().position();
        // Depth is measured along the camera's forward axis, not along the slanted ray, so the
        // step is lengthened by the cosine between them.
        return eye + direction * (depth / glm::dot(direction, camera->transform().forward()));
    }
    Vec2 Anchor() const { return rect->anchorMin; }
    // Data-file fields, read as the scene's are.
    void Configure(nlohmann::json fields) {
        Archive a(fields, true, nullptr, "");
        display->Serialize(a);
    }
};

}  // namespace

// `viewport` is where the target appears, and `expected` is where the element's anchor must end
// up.
struct Placement {
    const char* name;
    bool pinned;
    Vec2 viewport;
    Vec2 viewOffset;
    Vec2 expected;
};
struct Follows : Display, ::testing::WithParamInterface<Placement> {};

TEST_P(Follows, AnchorsGoToTheTargetsScreenPoint) {
    const Placement& p = GetParam();
    Configure({{"doNotGoBeyondTheScreen", p.pinned}, {"viewOffset", {p.viewOffset.x, p.viewOffset.y}}});
    target->transform().SetPosition(At(p.viewport));
    display->Initialize(*target, false);
    Frames();
    EXPECT_NEAR(Anchor().x, p.expected.x, 1e-3f);
    EXPECT_NEAR(Anchor().y, p.expected.y, 1e-3f);
    // Equal anchors make a point, so the element keeps its own size instead of stretching with the
    // page.
    EXPECT_EQ(rect->anchorMax, rect->anchorMin);
}

// Pinned anchors are limited to 0.04 to 0.96 on both axes, and the offset is added before the
// limit: 0.9 + 0.2 = 1.1 comes back as 0.96. Unpinned elements get neither the offset nor the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Follows,
    ::testing::Values(Placement{"PinnedOnScreenTakesTheViewOffset", true, {0.3f, 0.6f}, {0.1f, -0.05f}, {0.4f, 0.55f}},
                      Placement{"PinnedFarRightStopsAtTheEdge", true, {3, 0.5f}, {0, 0}, {0.96f, 0.5f}},
                      Placement{"PinnedOffTopLeftStopsInTheCorner", true, {-2, 1.8f}, {0, 0}, {0.04f, 0.96f}},
                      Placement{"PinnedOffsetCannotPushPastTheEdge", true, {0.9f, 0.5f}, {0.2f, 0}, {0.96f, 0.5f}},
                      Placement{"FreeFollowsPastTheEdge", false, {3, 0.5f}, {0, 0}, {3, 0.5f}},
                      Placement{"FreeIgnoresTheViewOffset", false, {0.3f, 0.6f}, {0.1f, -0.05f}, {0.3f, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Dividing by a negative depth mirrors a point behind the camera, so without special care this
// target would show on the left.
TEST_F(Display, APinnedTargetBehindTheCameraShowsOnItsOwnSide) {
    Configure({{"doNotGoBeyondTheScreen", true}});
    Vec3 eye = camera->transform().position();
    // Both points lie at the same depth, so their difference runs purely sideways across the view.
    Vec3 right = glm::normalize(At({0.9f, 0.5f}) - At({0.5f, 0.5f}));
    target->transform().SetPosition(eye + right * 4.0f - camera->transform().forward() * 10.0f);
    display->Initialize(*target, false);
    Frames();
    EXPECT_GT(Anchor().x, 0.5f) << "behind and to the right stays on the right";
    EXPECT_LE(Anchor().x, 0.96f);
    EXPECT_GE(Anchor().y, 0.04f);
    EXPECT_LE(Anchor().y, 0.96f);
}

TEST_F(Display, AScaledLandscapeCanvasStillFollowsTheViewport) {
    Screen::width = 1280;
    Screen::height = 720;
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    target->transform().SetPosition(At({0.25f, 0.7f}));
    display->Initialize(*target, false);
    Frames(2);
    EXPECT_NEAR(Anchor().x, 0.25f, 1e-3f);
    EXPECT_NEAR(Anchor().y, 0.7f, 1e-3f);
}

TEST_F(Display, NothingMovesBeforeInitialize) {
    // Starts away from the target's point at 0.7, so any following would show.
    rect->anchorMin = rect->anchorMax = {0.2f, 0.3f};
    target->transform().SetPosition(At({0.7f, 0.7f}));
    Frames();
    EXPECT_EQ(Anchor(), Vec2(0.2f, 0.3f));
}

struct GoneTarget : Display, ::testing::WithParamInterface<bool> {};

TEST_P(GoneTarget, TheElementGoesWithItsTargetOnlyWhenAskedTo) {
    bool destroyWithTarget = GetParam();
    display->Initialize(*target, destroyWithTarget);
    // Taken before the destruction, because the raw `display` pointer cannot be used once the
    // element may be gone. The Ref turns false instead.
    Ref<GameObject> tag(&display->gameObject());
    world.Destroy(target);
    Frames(2);
    EXPECT_EQ(static_cast<bool>(tag), !destroyWithTarget);
}

INSTANTIATE_TEST_SUITE_P(DestroyWithTarget, GoneTarget, ::testing::Bool(), ::testing::PrintToStringParamName());

struct Edge {
    Vec2 anchor;
    bool atEdge;
};
struct AtTheEdge : Display, ::testing::WithParamInterface<Edge> {};

TEST_P(AtTheEdge, TargetBehindTheScreenMeansStrictlyPastTheInnerBand) {
    rect->anchorMin = GetParam().anchor;
    EXPECT_EQ(display->TargetBehindTheScreen(), GetParam().atEdge);
}

INSTANTIATE_TEST_SUITE_P(Anchors, AtTheEdge,
                         ::testing::Values(Edge{{0.96f, 0.5f}, true}, Edge{{0.5f, 0.5f}, false},
                                           Edge{{0.95f, 0.5f}, false}, Edge{{0.05f, 0.05f}, false},
                                           Edge{{0.5f, 0.04f}, true}, Edge{{0.04f, 0.5f}, true},
                                           Edge{{0.5f, 0.97f}, true}),
                         [](const auto& info) {
                             auto percent = [](float f) { return std::to_string(std::lround(f * 100)); };
                             return "X" + percent(info.param.anchor.x) + "Y" + percent(info.param.anchor.y) +
                                    (info.param.atEdge ? "AtTheEdge" : "Inside");
                         });

TEST_F(Display, ShowDuringHideKeepsTheElement) {
    display->Initialize(*target, false);
    display->Hide();
    // Short enough to land in the middle of the shrink. The half second after Show is longer than
    // a whole hide, so a deactivation left over from Hide would be caught.
    Seconds(0.1f);
    display->Show();
    Seconds(0.5f);
    EXPECT_TRUE(display->gameObject().activeSelf());
    EXPECT_NEAR(display->transform().localScale().x, 1, 1e-4f);
}

TEST_F(Display, HideShrinksThenDeactivatesOrAtOnceWithoutAnimation) {
    display->Initialize(*target, false);
    display->Hide();
    Seconds(0.15f);
    EXPECT_TRUE(display->gameObject().activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(display->gameObject().activeSelf());

    display->Show();
    Seconds(0.5f);
    // Without animation the element must be off when Hide returns, so no frame is run before the
    // check.
    display->AnimationEnabled = false;
    display->Hide();
    EXPECT_FALSE(display->gameObject().activeSelf());
}

TEST_F(Display, ShowAndHideBeforeInitializeOnlyWarn) {
    LogCapture logs;
    display->Show();
    display->Hide();
    // Gives a wrongly started hide time to finish before the state is checked.
    Seconds(0.5f);
    EXPECT_TRUE(display->gameObject().activeSelf());
    EXPECT_EQ(display->transform().localScale(), Vec3(1));
    int warnings = 0;
    for (const auto& r : logs.Records())
        warnings += r.level == LogLevel::Warning && r.message == "Tag is not initialized";
    EXPECT_EQ(warnings, 2);
}
