#include "engine/render/GlRenderer.h"
#include "engine/render/GlState.h"
#include "engine/render/LabelPlacement.h"
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
namespace {

constexpr glm::ivec2 kSize{360, 640};

// Pixels of a PNG read back from disk; (x, y) in screen space, y up.
class Image {
public:
    explicit Image(const std::string& path) : _pixels(stbi_load(path.c_str(), &_w, &_h, &_n, 3)) {}
    ~Image() { stbi_image_free(_pixels); }
    bool Loaded() const { return _pixels != nullptr; }
    glm::ivec2 Size() const { return {_w, _h}; }
    glm::vec3 At(glm::vec2 screen) const {
        int x = std::clamp(static_cast<int>(screen.x), 0, _w - 1);
        int y = std::clamp(_h - 1 - static_cast<int>(screen.y), 0, _h - 1);
        const unsigned char* p = _pixels + (y * _w + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }

private:
    int _w = 0, _h = 0, _n = 0;
    unsigned char* _pixels;
};

float Luminance(glm::vec3 c) { return glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f)); }

glm::mat4 Place(glm::vec3 position, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

class RendererWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display: " << SDL_GetError();
        WindowOptions options;
        options.title = "Vorn render test";
        options.size = kSize;
        options.vsync = false;
        options.frameCapFps = 0;
        window = Window::Create(options);
        ASSERT_NE(window, nullptr);
        renderer = GlRenderer::Create();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(RendererWindowTest, DrawsLitShadowedCubesAndUi) {
    const glm::vec2 screen(window->DrawableSize());
    ASSERT_EQ(glm::ivec2(screen), kSize);

    RenderFrame frame;
    frame.camera =
        CameraView::Perspective({0, 7, -9}, CameraView::LookRotation({0, -7, 9}), 55.0f, 0.3f, 100.0f, screen);
    frame.light.direction = glm::normalize(glm::vec3(0.6f, -1.0f, 0.5f));
    frame.light.shadowHalfExtent = 12.0f;
    frame.fog = {true, frame.sky.horizon, 25.0f, 60.0f};

    const glm::vec3 groundColour(0.55f, 0.72f, 0.5f);
    frame.meshes.push_back({BuiltinMesh::Plane, Place({0, 0, 0}, glm::vec3(3.0f)), glm::vec4(groundColour, 1)});
    const glm::vec3 red(0, 0.75f, 0);
    frame.meshes.push_back({BuiltinMesh::Cube, Place(red, glm::vec3(1.5f)), {0.9f, 0.1f, 0.1f, 1}});
    frame.meshes.push_back({BuiltinMesh::Cube,
                            Place({-2.2f, 0.5f, 1.5f}, glm::vec3(1)),
                            {0.2f, 0.4f, 0.95f, 1},
                            glm::vec3(0),
                            false,
                            FaceMark::Triangle});
    frame.meshes.push_back({BuiltinMesh::Cube,
                            Place({2.2f, 0.5f, 1.5f}, glm::vec3(1)),
                            {1.0f, 0.85f, 0.1f, 1},
                            glm::vec3(0.3f, 0.25f, 0.0f),
                            true,
                            FaceMark::Diamond});
    // A tall pillar whose shadow falls on open ground behind it.
    const glm::vec3 pillar(-1.5f, 2.0f, -2.5f);
    frame.meshes.push_back({BuiltinMesh::Cube, Place(pillar, {0.8f, 4.0f, 0.8f}), {0.8f, 0.8f, 0.85f, 1}});
    frame.meshes.push_back({BuiltinMesh::Sphere, Place({1.5f, 0.5f, -3.5f}, glm::vec3(1)), {0.3f, 0.9f, 0.4f, 1}});
    frame.meshes.push_back({BuiltinMesh::Capsule, Place({3.5f, 1.0f, 3.5f}, glm::vec3(1)), {0.7f, 0.3f, 0.9f, 1}});
    frame.meshes.push_back({BuiltinMesh::Cube, Place({0, 0.5f, 4}, glm::vec3(1)), {1, 1, 1, 0.5f}});

    TrailRibbon trail;
    for (int i = 0; i < 8; ++i) trail.points.push_back({{-3.0f + 0.4f * i, 0.3f, -1.0f}, 0.3f});
    trail.colour = {1, 0.5f, 0, 1};
    frame.trails.push_back(trail);
    frame.particles.push_back({{2.5f, 2.0f, -1.0f}, 0.5f, {1, 1, 0.3f, 0.9f}});
    frame.labels.push_back({"Racer", {0, 2.2f, 0}, {1, 1, 1, 1}, 22.0f});

    const glm::vec2 panelCentre(180, 80), panelSize(300, 100);
    const glm::vec4 panelColour(0.1f, 0.2f, 0.6f, 1.0f);
    frame.ui.push_back(UiQuad{panelCentre, panelSize, panelColour});
    UiText label;
    label.text = "Coins 250";
    label.position = panelCentre - panelSize * 0.5f;
    label.boxSize = panelSize;
    label.pixelSize = 40.0f;
    label.style = FontStyle::Bold;
    label.align = TextAlign::Centre;
    frame.ui.push_back(label);
    frame.ui.push_back(UiQuad{{330, 600}, {40, 40}, {1, 1, 1, 1}, 0, 0.5f, 0.3f});

    renderer->Draw(frame);
    const RenderStats stats = renderer->Stats();
    const std::string path = std::string(VORN_BINARY_DIR) + "/screenshots/render_scene.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    window->Swap();

    Image image(path);
    ASSERT_TRUE(image.Loaded());
    ASSERT_EQ(image.Size(), kSize);

    const glm::vec3 cube = image.At(glm::vec2(frame.camera.WorldToScreen(red)));
    EXPECT_GT(cube.r, 0.4f);
    EXPECT_GT(cube.r, cube.g + 0.25f);
    EXPECT_GT(cube.r, cube.b + 0.25f);

    // Where a ray from the light through the pillar's middle meets the ground.
    const glm::vec3 d = frame.light.direction;
    const glm::vec3 shadowed = pillar + d * (pillar.y / -d.y);
    const glm::vec3 lit(-2.8f, 0.0f, -1.0f);
    const glm::vec3 inShadow = image.At(glm::vec2(frame.camera.WorldToScreen(shadowed)));
    const glm::vec3 inLight = image.At(glm::vec2(frame.camera.WorldToScreen(lit)));
    EXPECT_GT(inLight.g, inLight.r);  // it is the ground
    EXPECT_GT(inShadow.g, inShadow.r);
    EXPECT_LT(Luminance(inShadow), 0.75f * Luminance(inLight));

    const glm::vec3 panel = image.At(panelCentre + glm::vec2(-140, -45));
    EXPECT_NEAR(panel.r, panelColour.r, 0.02f);
    EXPECT_NEAR(panel.g, panelColour.g, 0.02f);
    EXPECT_NEAR(panel.b, panelColour.b, 0.02f);

    const glm::vec2 textSize = renderer->MeasureText(label.text, label.pixelSize, label.style);
    int bright = 0, brightOutside = 0;
    for (int y = -60; y <= 60; ++y) {
        for (int x = -160; x <= 160; ++x) {
            const glm::vec2 p = panelCentre + glm::vec2(x, y);
            if (Luminance(image.At(p)) < 0.8f) continue;
            const bool inside = std::abs(x) <= textSize.x * 0.5f + 2 && std::abs(y) <= textSize.y * 0.5f + 2;
            (inside ? bright : brightOutside)++;
        }
    }
    EXPECT_GT(bright, 300) << "text pixels in the panel";
    EXPECT_EQ(brightOutside, 0);

    // Sky; shadow and lit batches for plane, plain cubes, marked cubes, sphere and capsule;
    // the blended cube; effects; two UI batches (one per glyph atlas).
    EXPECT_EQ(stats.drawCalls, 1u + 2 * 5 + 1 + 1 + 2);
    // The added cube joins its lit batch. The casters that stood still go into the shadow map's
    // kept layer, drawn once more, and the new cube is drawn over it in a batch of its own.
    frame.meshes.push_back({BuiltinMesh::Cube, Place({-3, 0.5f, -4}, glm::vec3(1)), {1, 0, 1, 1}});
    renderer->Draw(frame);
    window->Swap();
    EXPECT_EQ(renderer->Stats().drawCalls, stats.drawCalls + 1);
    EXPECT_EQ(renderer->Stats().triangles, stats.triangles + 2 * 12);  // shadow and lit pass

    // Nothing moved: the shadow pass draws only the cube that is not in the layer yet, and the
    // pillar's shadow, from the kept layer, is still there.
    renderer->Draw(frame);
    ASSERT_TRUE(renderer->Screenshot(path));
    window->Swap();
    EXPECT_EQ(renderer->Stats().drawCalls, stats.drawCalls - 5 + 1);
    Image again(path);
    ASSERT_TRUE(again.Loaded());
    const glm::vec3 stillInShadow = again.At(glm::vec2(frame.camera.WorldToScreen(shadowed)));
    EXPECT_NEAR(Luminance(stillInShadow), Luminance(inShadow), 0.02f);
    EXPECT_NEAR(Luminance(again.At(glm::vec2(frame.camera.WorldToScreen(lit)))), Luminance(inLight), 0.02f);
}

// A block picked up from the kept layer is drawn out of it only around where it stood; the
// picture is the one a renderer drawing the whole layer gives.
TEST_F(RendererWindowTest, APickedUpBlockLeavesTheShadowsAWholeRedrawGives) {
    const glm::vec2 screen(window->DrawableSize());
    RenderFrame frame;
    frame.camera =
        CameraView::Perspective({0, 9, -10}, CameraView::LookRotation({0, -9, 10}), 55.0f, 0.3f, 100.0f, screen);
    frame.light.direction = glm::normalize(glm::vec3(0.5f, -1.0f, 0.4f));
    frame.light.shadowHalfExtent = 12.0f;
    frame.meshes.push_back({BuiltinMesh::Plane, Place({0, 0, 0}, glm::vec3(2.4f)), {0.55f, 0.72f, 0.5f, 1}});
    frame.meshes.push_back({BuiltinMesh::Cube, Place({-6, 2, 6}, {1, 4, 1}), {0.8f, 0.8f, 0.85f, 1}});
    for (int i = 0; i < 6; ++i)
        frame.meshes.push_back(
            {BuiltinMesh::Cube, Place({-7.5f + 3.0f * i, 0.5f, 0}, glm::vec3(1)), {1, 0.2f, 0.2f, 1}});
    auto racerAt = [&](float x) {
        frame.meshes.back() = {BuiltinMesh::Capsule, Place({x, 1, -3}, glm::vec3(1)), {0.2f, 0.4f, 0.95f, 1}};
    };
    frame.meshes.push_back({});
    racerAt(0.0f);
    renderer->Draw(frame);
    racerAt(0.1f);
    renderer->Draw(frame);
    const RenderStats whole = renderer->Stats();

    frame.meshes.erase(frame.meshes.begin() + 4);  // the block at x = -1.5
    racerAt(0.2f);
    renderer->Draw(frame);
    const RenderStats part = renderer->Stats();
    EXPECT_LT(part.triangles + 4 * 12, whole.triangles) << "the other blocks and the pillar are not drawn again";
    const std::string partPath = std::string(VORN_BINARY_DIR) + "/screenshots/render_shadow_part.png";
    ASSERT_TRUE(renderer->Screenshot(partPath));
    window->Swap();

    std::unique_ptr<GlRenderer> fresh = GlRenderer::Create();
    ASSERT_NE(fresh, nullptr);
    fresh->Draw(frame);
    fresh->Draw(frame);
    const std::string wholePath = std::string(VORN_BINARY_DIR) + "/screenshots/render_shadow_whole.png";
    ASSERT_TRUE(fresh->Screenshot(wholePath));
    window->Swap();

    Image a(partPath), b(wholePath);
    ASSERT_TRUE(a.Loaded() && b.Loaded());
    int differing = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x)
            if (glm::any(glm::greaterThan(glm::abs(a.At({x, y}) - b.At({x, y})), glm::vec3(1.5f / 255.0f))))
                ++differing;
    EXPECT_EQ(differing, 0);
    // The block's shadow is gone where it fell: that ground is as bright as open ground.
    const glm::vec3 underGone(-0.75f, 0, 0.3f);  // beside its foot, away from the light
    auto ground = [&](glm::vec3 p) { return Luminance(a.At(glm::vec2(frame.camera.WorldToScreen(p)))); };
    EXPECT_NEAR(ground(underGone), ground({-1.5f, 0, -6}), 0.02f);
}

// Ground past the shadow map's edge is lit even in line with a caster on that edge: the map
// must not be stretched beyond its extent.
TEST_F(RendererWindowTest, GroundBeyondTheShadowMapIsLit) {
    const glm::vec2 screen(window->DrawableSize());
    RenderFrame frame;
    frame.camera =
        CameraView::Perspective({3, 7, -5}, CameraView::LookRotation({0, -7, 5}), 55.0f, 0.3f, 100.0f, screen);
    frame.light.direction = glm::normalize(glm::vec3(0.05f, -1.0f, 0.02f));
    frame.light.shadowHalfExtent = 2.0f;
    frame.meshes.push_back({BuiltinMesh::Plane, Place({0, 0, 0}, glm::vec3(2.0f)), {0.55f, 0.72f, 0.5f, 1}});
    // Across the map's +x edge, low over the ground.
    frame.meshes.push_back({BuiltinMesh::Cube, Place({2.0f, 0.6f, 0}, {1.2f, 0.2f, 0.6f}), {0.8f, 0.8f, 0.85f, 1}});

    renderer->Draw(frame);
    const std::string path = std::string(VORN_BINARY_DIR) + "/screenshots/render_shadow_edge.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    window->Swap();
    Image image(path);
    ASSERT_TRUE(image.Loaded());

    auto ground = [&](glm::vec3 p) { return Luminance(image.At(glm::vec2(frame.camera.WorldToScreen(p)))); };
    const float openGround = ground({1.0f, 0, 1.5f});  // inside the map, nothing above it
    EXPECT_NEAR(ground({4.5f, 0, 0}), openGround, 0.02f);
    EXPECT_NEAR(ground({4.5f, 0, 1.2f}), openGround, 0.02f);
}

// Drawn as the renderer draws them, a world label that LabelPlacement shows next to any edge
// has all its ink (letters and rim) and none on the edge's pixels; one a step further out is
// not drawn at all.
TEST_F(RendererWindowTest, AWorldLabelIsDrawnWholeOrNotAtAll) {
    const glm::vec2 screen(window->DrawableSize());
    const glm::vec3 grey(0.5f);
    RenderFrame frame;
    frame.camera = CameraView::Perspective({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, 0.3f, 100.0f, screen);
    frame.sky = {grey, grey};
    const std::string path = std::string(VORN_BINARY_DIR) + "/screenshots/render_label_edge.png";
    struct Ink {
        float total = 0, onEdges = 0;
    };
    auto draw = [&](const WorldLabel& label) {
        frame.labels = {label};
        renderer->Draw(frame);
        EXPECT_TRUE(renderer->Screenshot(path));
        window->Swap();
        Image image(path);
        Ink ink;
        for (int y = 0; y < kSize.y; ++y)
            for (int x = 0; x < kSize.x; ++x) {
                float away = glm::length(image.At({x + 0.5f, y + 0.5f}) - grey);
                if (away < 0.05f) continue;  // the sky rounds to a byte either side of the grey
                ink.total += away;
                if (x == 0 || y == 0 || x == kSize.x - 1 || y == kSize.y - 1) ink.onEdges += away;
            }
        return ink;
    };
    for (auto [text, pixelSize] : {std::pair{"FINISH", 44.0f}, {"-2", 56.0f}}) {
        WorldLabel label{text, {}, {1, 1, 1, 1}, pixelSize};
        const glm::vec2 size = renderer->MeasureText(text, pixelSize, label.style);
        auto at = [&](glm::vec2 centre) {
            label.position = frame.camera.ScreenToWorld({centre, 20.0f});
            return label;
        };
        const Ink whole = draw(at(screen * 0.5f));
        ASSERT_GT(whole.total, 100) << text;
        struct Edge {
            glm::vec2 from, step;  // from the middle of the edge, inwards
        } edges[] = {
            {{0, screen.y * 0.5f}, {1, 0}},
            {{screen.x, screen.y * 0.5f}, {-1, 0}},
            {{screen.x * 0.5f, 0}, {0, 1}},
            {{screen.x * 0.5f, screen.y}, {0, -1}},
        };
        for (const Edge& e : edges) {
            glm::vec2 centre = e.from;
            while (!LabelPlacement::Place(at(centre), size, frame.camera, {}) && glm::distance(centre, e.from) < 200)
                centre += e.step;
            const Ink nearest = draw(at(centre));
            EXPECT_EQ(nearest.onEdges, 0) << text << " shown at " << centre.x << "," << centre.y << " is cut";
            EXPECT_NEAR(nearest.total, whole.total, whole.total * 0.03f)
                << text << " at " << centre.x << "," << centre.y;
            EXPECT_EQ(draw(at(centre - e.step)).total, 0) << text << " a pixel further out is drawn";
        }
    }
}

// The sky is the horizon colour where a view ray runs level and the top colour straight up or
// down; fog takes a far mesh wholly into its colour and leaves labels and the UI drawn over it
// as they are.
TEST_F(RendererWindowTest, SkyFadesFromTheHorizonAndFogSparesLabelsAndUi) {
    const glm::vec2 screen(window->DrawableSize());
    const std::string path = std::string(VORN_BINARY_DIR) + "/screenshots/render_sky_fog.png";
    RenderFrame frame;
    frame.sky = {{0.1f, 0.2f, 0.9f}, {1.0f, 0.6f, 0.3f}};
    frame.light.shadows = false;
    auto draw = [&] {
        renderer->Draw(frame);
        EXPECT_TRUE(renderer->Screenshot(path));
        window->Swap();
        return std::make_unique<Image>(path);
    };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 0.04f; };

    frame.camera = CameraView::Perspective({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, 0.3f, 100.0f, screen);
    auto level = draw();
    EXPECT_PRED2(near, level->At(screen * 0.5f), frame.sky.horizon);
    const glm::vec3 up = level->At({screen.x * 0.5f, screen.y - 1}), down = level->At({screen.x * 0.5f, 0});
    EXPECT_PRED2(near, up, down) << "as deep below the horizon as above it";
    EXPECT_GT(up.b, level->At(screen * 0.5f).b + 0.2f);

    const glm::quat lookDown = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    frame.camera = CameraView::Perspective({0, 0, 0}, lookDown, 60.0f, 0.3f, 100.0f, screen);
    EXPECT_PRED2(near, draw()->At(screen * 0.5f), frame.sky.top);

    frame.camera = CameraView::Perspective({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, 0.3f, 100.0f, screen);
    frame.fog = {true, {0.3f, 0.8f, 0.3f}, 10.0f, 40.0f};
    frame.meshes.push_back({BuiltinMesh::Cube, Place({0, 0, 60}, glm::vec3(30)), {0.9f, 0.1f, 0.6f, 1}});
    frame.labels.push_back({"FINISH", {0, 0, 50}, {1, 1, 1, 1}, 44.0f});
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f);
    frame.ui.push_back(UiQuad{{40, 40}, {40, 40}, red});
    auto fogged = draw();
    EXPECT_PRED2(near, fogged->At({screen.x * 0.25f, screen.y * 0.6f}), frame.fog.colour) << "the far cube";
    EXPECT_PRED2(near, fogged->At({40, 40}), glm::vec3(red));
    int white = 0;
    for (int y = -15; y <= 15; ++y)
        for (int x = -70; x <= 70; ++x)
            white += glm::all(glm::greaterThan(fogged->At(screen * 0.5f + glm::vec2(x, y)), glm::vec3(0.95f)));
    EXPECT_GT(white, 100) << "the label's letters keep their white";
}

TEST_F(RendererWindowTest, TheSeaLiesBelowTheHorizonLitAndHazedWithDistance) {
    const glm::vec2 screen(window->DrawableSize());
    const std::string path = std::string(VORN_BINARY_DIR) + "/screenshots/render_sea.png";
    RenderFrame frame;
    frame.sky = {{0.1f, 0.2f, 0.9f}, {1.0f, 0.6f, 0.3f}};
    frame.light = {glm::vec3(0, -1, 0), glm::vec3(1), 0.5f, glm::vec3(0.3f), false};
    frame.fog = {true, {0.3f, 0.8f, 0.3f}, 30.0f, 60.0f};
    frame.sea = {true, 0.0f, {0.2f, 0.3f, 0.5f}};
    const glm::vec3 lit = frame.sea.colour * 0.8f;  // ambient 0.3 and half the light, from straight above
    auto draw = [&](glm::vec3 eye, glm::quat look) {
        frame.camera = CameraView::Perspective(eye, look, 60.0f, 0.3f, 100.0f, screen);
        renderer->Draw(frame);
        EXPECT_TRUE(renderer->Screenshot(path));
        window->Swap();
        return std::make_unique<Image>(path);
    };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 0.04f; };
    const glm::quat lookDown = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    const glm::quat ahead(1, 0, 0, 0);

    EXPECT_PRED2(near, draw({0, 10, 0}, lookDown)->At(screen * 0.5f), lit) << "10 m below, short of the haze";
    const auto level = draw({0, 10, 0}, ahead);
    EXPECT_PRED2(near, level->At({screen.x * 0.5f, 0}), lit) << "30 degrees down: 20 m away";
    EXPECT_PRED2(near, level->At({screen.x * 0.5f, screen.y * 0.5f - 3}), frame.fog.colour) << "by the horizon";
    EXPECT_GT(level->At({screen.x * 0.5f, screen.y - 1}).b, 0.5f) << "the sky above it";

    EXPECT_PRED2(near, draw({0, -5, 0}, lookDown)->At(screen * 0.5f), frame.sky.top) << "from below, no sea";
    frame.sea.enabled = false;
    EXPECT_PRED2(near, draw({0, 10, 0}, lookDown)->At(screen * 0.5f), frame.sky.top);
}

// Each mark shows on a block's face: its middle takes the mark's colour, its corners keep the block's.
TEST_F(RendererWindowTest, EachFaceMarkShowsInTheMiddleOfItsFace) {
    const glm::vec2 screen(window->DrawableSize());
    const std::string path = std::string(VORN_BINARY_DIR) + "/screenshots/render_mark.png";
    RenderFrame frame;
    frame.light = {glm::vec3(0, 0, 1), glm::vec3(1), 0.6f, glm::vec3(0.4f), false};
    frame.camera = CameraView::Perspective({0, 0, -3}, glm::quat(1, 0, 0, 0), 60.0f, 0.3f, 100.0f, screen);
    const glm::vec3 blockColour(0.9f, 0.1f, 0.1f);
    for (const FaceMark mark : {FaceMark::Diamond, FaceMark::Square, FaceMark::Triangle, FaceMark::Cross}) {
        frame.meshes = {
            {BuiltinMesh::Cube, Place({0, 0, 0}, glm::vec3(2)), glm::vec4(blockColour, 1), glm::vec3(0), false, mark}};
        renderer->Draw(frame);
        ASSERT_TRUE(renderer->Screenshot(path));
        window->Swap();
        Image image(path);
        ASSERT_TRUE(image.Loaded());
        const glm::vec3 corner = image.At(glm::vec2(frame.camera.WorldToScreen({0.9f, 0.9f, -1})));
        const glm::vec3 middle = image.At(screen * 0.5f);
        EXPECT_GT(corner.r, corner.g + 0.3f) << "the block's own red at a corner, mark " << int(mark);
        EXPECT_GT(middle.g, corner.g + 0.2f) << "the lighter mark in the middle, mark " << int(mark);
    }
}

// The cache must never skip a call the GL still needs: after binding one framebuffer target
// alone, after code behind its back, and for each capability on its own.
TEST_F(RendererWindowTest, GlStateSkipsOnlyCallsThatChangeNothing) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    auto bound = [](GLenum binding) {
        GLint id = -1;
        glGetIntegerv(binding, &id);
        return static_cast<GLuint>(id);
    };
    GlState state;
    state.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    state.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_EQ(bound(GL_DRAW_FRAMEBUFFER_BINDING), framebuffer);
    EXPECT_EQ(bound(GL_READ_FRAMEBUFFER_BINDING), 0u);
    state.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    EXPECT_EQ(bound(GL_READ_FRAMEBUFFER_BINDING), framebuffer);
    state.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    state.BindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(bound(GL_DRAW_FRAMEBUFFER_BINDING), 0u);
    EXPECT_EQ(bound(GL_READ_FRAMEBUFFER_BINDING), 0u);

    const struct {
        GlCapability capability;
        GLenum name;
    } capabilities[] = {{GlCapability::Blend, GL_BLEND},
                        {GlCapability::CullFace, GL_CULL_FACE},
                        {GlCapability::DepthTest, GL_DEPTH_TEST},
                        {GlCapability::PolygonOffsetFill, GL_POLYGON_OFFSET_FILL}};
    for (const auto& c : capabilities) {
        for (const bool on : {true, false, true}) {
            state.Enable(c.capability, on);
            EXPECT_EQ(glIsEnabled(c.name) == GL_TRUE, on) << c.name;
        }
        state.Enable(c.capability, true);
        glDisable(c.name);  // behind the cache's back
        state.Invalidate();
        state.Enable(c.capability, true);
        EXPECT_TRUE(glIsEnabled(c.name)) << c.name;
        state.Enable(c.capability, false);
    }

    GLboolean mask = GL_FALSE;
    state.DepthMask(false);
    state.DepthMask(true);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
    glDeleteFramebuffers(1, &framebuffer);
}

TEST_F(RendererWindowTest, ReportsEventsAndSizes) {
    EXPECT_EQ(window->DrawableSize(), kSize);
    EXPECT_EQ(window->WindowSize(), kSize);  // no high-DPI scaling under Xvfb
    EXPECT_FALSE(window->IsFullscreen());
    window->PollEvents();
    EXPECT_EQ(window->ControllerHandle(0), nullptr);
}

}  // namespace
}  // namespace Engine
