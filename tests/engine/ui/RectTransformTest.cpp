#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(RectTransformTest, AnchorPresetsAcrossParentSizes) {
    World world;
    auto* rect = world.CreateObject("R")->AddComponent<RectTransform>();
    struct Preset {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        // Expected rectangle as fractions of the parent plus fixed pixels: min, max.
        Vec2 minFraction, minPixels, maxFraction, maxPixels;
    };
    const Preset presets[] = {
        {"centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, -20},
         {100, 50},
         {.5f, .5f},
         {-40, -45},
         {.5f, .5f},
         {60, 5}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0}, {5, 5}, {0, 0}, {105, 55}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {1, 1}, {-105, -55}, {1, 1}, {-5, -5}},
        {"stretch all", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {0, 0}, {10, 20}, {1, 1}, {-10, -20}},
        {"stretch width, top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 80}, {0, 1}, {0, -90}, {1, 1}, {0, -10}},
        {"off-centre pivot", {.5f, 0}, {.5f, 0}, {0, 1}, {0, 0}, {40, 40}, {.5f, 0}, {0, -40}, {.5f, 0}, {40, 0}},
    };
    const Rect parents[] = {{{0, 0}, {720, 1280}}, {{-200, -100}, {200, 100}}, {{50, 60}, {51, 61}}};
    for (const Preset& p : presets)
        for (const Rect& parent : parents) {
            rect->anchorMin = p.anchorMin;
            rect->anchorMax = p.anchorMax;
            rect->pivot = p.pivot;
            rect->anchoredPosition = p.position;
            rect->sizeDelta = p.sizeDelta;
            RectTransform::Placement placed = rect->PlaceIn(parent);
            Vec2 min = placed.pivotPosition - p.pivot * placed.size;
            Vec2 max = min + placed.size;
            Vec2 wantMin = parent.min + p.minFraction * parent.size() + p.minPixels;
            Vec2 wantMax = parent.min + p.maxFraction * parent.size() + p.maxPixels;
            EXPECT_NEAR(min.x, wantMin.x, 1e-3) << p.name;
            EXPECT_NEAR(min.y, wantMin.y, 1e-3) << p.name;
            EXPECT_NEAR(max.x, wantMax.x, 1e-3) << p.name;
            EXPECT_NEAR(max.y, wantMax.y, 1e-3) << p.name;
        }
}

TEST(RectTransformTest, ScaleAndRotationApplyAboutThePivot) {
    World world;
    GameObject* o = world.CreateObject("R");
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = {100, 50};
    rect->pivot = {0, 0};
    o->transform().SetLocalScale({2, 2, 1});
    o->transform().SetLocalEulerAngles({0, 0, 90});
    rect->UpdateLayout({{-100, -100}, {100, 100}}, glm::mat3(1.0f));
    // Pivot at the parent's centre; the long side now points up and is twice as long.
    Vec2 corner = rect->LocalToScreen({100, 0});
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 200, 1e-3);
    EXPECT_TRUE(rect->ContainsScreenPoint({-50, 150}));
    EXPECT_FALSE(rect->ContainsScreenPoint({50, 150}));
}

TEST(RectTransformTest, SizeWithCurrentAnchorsAccountsForStretch) {
    World world;
    auto* rect = world.CreateObject("R")->AddComponent<RectTransform>();
    rect->anchorMin = {0.25f, 0.5f};
    rect->anchorMax = {0.75f, 0.5f};
    rect->UpdateLayout({{0, 0}, {400, 300}}, glm::mat3(1.0f));
    rect->SetSizeWithCurrentAnchors(0, 250);
    rect->SetSizeWithCurrentAnchors(1, 40);
    rect->UpdateLayout({{0, 0}, {400, 300}}, glm::mat3(1.0f));
    EXPECT_FLOAT_EQ(rect->rect().size().x, 250);
    EXPECT_FLOAT_EQ(rect->rect().size().y, 40);
}

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightFactors) {
    CanvasScaler scaler;
    scaler.referenceResolution = {720, 1280};
    struct Case {
        Vec2 screen;
        float match, factor;
    };
    const Case cases[] = {
        {{720, 1280}, 0, 1},
        {{1440, 2560}, 0.5f, 2},
        {{360, 1280}, 0, 0.5f},
        {{360, 1280}, 1, 1},
        {{1440, 1280}, 0.5f, std::sqrt(2.0f)},
        {{0, 0}, 0, 1},  // a minimised window
    };
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.factor, 1e-5) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CanvasScalerTest, ALandscapeScreenIsMeasuredAgainstTheWideReference) {
    CanvasScaler scaler;
    scaler.referenceResolution = {720, 1280};
    scaler.wideReferenceResolution = {1280, 960};
    scaler.matchWidthOrHeight = 1;
    const std::pair<Vec2, float> cases[] = {
        {{1280, 720}, 0.75f}, {{1920, 1080}, 1.125f}, {{720, 1280}, 1}, {{720, 720}, 0.5625f}};
    for (auto [screen, factor] : cases)
        EXPECT_NEAR(scaler.ScaleFactor(screen), factor, 1e-5) << screen.x << "x" << screen.y;
}
