#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/MeshData.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

using SpriteId = std::uint32_t;  // 0: none

// Symbols drawn on cube faces so block colours can be told apart without colour.
enum class FaceMark : std::uint8_t { None, Diamond, Square, Triangle, Cross };

enum class FontStyle : std::uint8_t { Regular, Bold };
enum class TextAlign : std::uint8_t { Left, Centre, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct MeshInstance {
    MeshId mesh = BuiltinMesh::Cube;
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};  // alpha below 1 draws blended after the opaque meshes
    glm::vec3 emission{0.0f};
    bool emissive = false;  // the material's emission keyword; emission is ignored without it
    FaceMark mark = FaceMark::None;
    bool castShadows = true;
};

struct DirectionalLight {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f));  // light travels along it
    glm::vec3 colour{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f};
    bool shadows = true;
    // The shadow map covers a cube of this half-size around shadowCentre.
    glm::vec3 shadowCentre{0.0f};
    float shadowHalfExtent = 25.0f;
    float shadowStrength = 0.75f;  // 1: shadowed places get ambient light only
};

// Straight up (and straight down) the sky is `top`; towards the horizon it fades to `horizon`.
struct Sky {
    glm::vec3 top{0.38f, 0.62f, 0.93f};
    glm::vec3 horizon{0.82f, 0.9f, 0.98f};
};

// A calm sea without end at a height, drawn with the sky where no mesh is: it costs no pixel a
// mesh covers, and its haze is worked out at each pixel. Lit as an upward face, unshadowed.
struct Sea {
    bool enabled = false;
    float level = 0.0f;
    glm::vec3 colour{0.3f, 0.55f, 0.8f};
};

struct Fog {
    bool enabled = false;
    glm::vec3 colour{0.8f, 0.88f, 0.97f};
    float start = 30.0f;
    float end = 120.0f;
};

struct TrailPoint {
    glm::vec3 position{0.0f};
    float width = 0.2f;
};

// A camera-facing ribbon through points, newest first; colour fades to transparent at the end.
struct TrailRibbon {
    std::vector<TrailPoint> points;
    glm::vec4 colour{1.0f};
};

// A camera-facing soft round quad; size is its world width.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 colour{1.0f};
};

// Text anchored at a world point, drawn facing the screen at a fixed pixel size.
struct WorldLabel {
    std::string text;
    glm::vec3 position{0.0f};
    glm::vec4 colour{1.0f};
    float pixelSize = 24.0f;
    FontStyle style = FontStyle::Bold;
};

// UI coordinates are drawable pixels from the bottom-left corner, as CameraView::WorldToScreen.
struct UiQuad {
    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 colour{1.0f};
    SpriteId sprite = 0;
    float fillAmount = 1.0f;  // horizontal fill from the left edge, 0..1
    float rotation = 0.0f;    // radians, counter-clockwise about the centre
    float alpha = 1.0f;       // multiplies colour.a (group alpha)
};

struct UiText {
    std::string text;          // UTF-8; '\n' starts a new line
    glm::vec2 position{0.0f};  // bottom-left of the box the text is aligned in
    glm::vec2 boxSize{0.0f};
    glm::vec4 colour{1.0f};
    float pixelSize = 24.0f;
    FontStyle style = FontStyle::Regular;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    float alpha = 1.0f;
};

using UiItem = std::variant<UiQuad, UiText>;

// Everything drawn in one frame; the game layer fills it and the renderer only reads it.
struct RenderFrame {
    CameraView camera;  // camera.screenSize is the drawable size
    DirectionalLight light;
    Sky sky;
    Sea sea;
    Fog fog;
    std::vector<MeshInstance> meshes;
    std::vector<TrailRibbon> trails;
    std::vector<Particle> particles;
    std::vector<WorldLabel> labels;
    std::vector<UiItem> ui;  // drawn last, in order

    void Clear() {
        meshes.clear();
        trails.clear();
        particles.clear();
        labels.clear();
        ui.clear();
    }
};

}  // namespace Engine
