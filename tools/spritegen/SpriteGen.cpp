// Writes the UI sprites into a folder (default assets/sprites), or with --icons DIR the game's
// icon at every size of the hicolor theme (DIR/<N>x<N>/apps/vorn.png): shapes drawn from
// signed distances with one pixel of anti-aliasing, so every run gives the same bytes.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 1 and colour is not premultiplied by alpha. The field order is the byte
// order of a PNG pixel, which Write depends on.
struct Rgba {
    float r, g, b, a;
};

// Distance to the shape's edge, negative inside, in pixels.
using Shape = std::function<float(float x, float y)>;

// A sprite is a list of these, painted in order, so later layers cover earlier ones.
struct Layer {
    Shape shape;
    Rgba colour;
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// `hw` and `hh` are half sizes that include the corners, so `r` must not exceed either. The point
// is measured against a box shrunk by `r`, then `r` is taken off again: half size 10 and radius 2,
// seen 12 right of the centre, gives 12 - 8 - 2 = 2.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Clamping the projection to the two ends gives the stroke round caps. The ends must differ,
    // or this divides by zero.
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// `r` is the middle of the band: 60 with a half width of 2.5 covers 57.5 to 62.5.
float Ring(float x, float y, float cx, float cy, float r, float halfWidth) {
    return std::abs(Circle(x, y, cx, cy, r)) - halfWidth;
}

// A ring cut to the part facing right (|angle| < limit), for sound waves.
float Arc(float x, float y, float cx, float cy, float r, float halfWidth, float limit) {
    float angle = std::atan2(y - cy, x - cx);
    // A huge distance means no coverage, so the arc's ends are cut along the radius without
    // softening.
    if (std::abs(angle) > limit) return 1e9f;
    return Ring(x, y, cx, cy, r, halfWidth);
}

// Shapes are drawn in their own units; `scale` pixels make one unit, and the edge stays one pixel soft.
bool Write(const std::string& dir, const std::string& name, int w, int h, const std::vector<Layer>& layers,
           float scale = 1) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba out{0, 0, 0, 0};
            for (const Layer& l : layers) {
                // Sampled at the pixel's centre, with the distance turned back into pixels: -0.5
                // or less covers it fully, 0 by half, 0.5 or more not at all.
                float coverage =
                    std::clamp(0.5f - l.shape((x + 0.5f) / scale, (y + 0.5f) / scale) * scale, 0.0f, 1.0f) * l.colour.a;
                // The usual "over" blend: half coverage on top of an alpha of 0.18 gives 0.5 +
                // 0.18 * 0.5 = 0.59.
                float a = coverage + out.a * (1 - coverage);
                // Nothing painted here yet; going on would divide by zero in `mix`.
                if (a <= 0) continue;
                // Each colour counts by its share of the alpha and the sum is divided by the
                // total, so soft edges keep their full colour instead of darkening towards the
                // empty background.
                auto mix = [&](float src, float dst) { return (src * coverage + dst * out.a * (1 - coverage)) / a; };
                out = {mix(l.colour.r, out.r), mix(l.colour.g, out.g), mix(l.colour.b, out.b), a};
            }
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * w + x) * 4)];
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<std::uint8_t>(std::lround(std::clamp((&out.r)[i], 0.0f, 1.0f) * 255));
        }
    // The folder has to exist by now, since writing the PNG does not create it.
    std::string path = dir + "/" + name + ".png";
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

const Rgba White{1, 1, 1, 1};
// Faint black, laid under a shape and a little lower to act as its shadow.
const Rgba Shade{0, 0, 0, 0.18f};
const Rgba Red{0.9f, 0.25f, 0.2f, 1};

std::vector<Layer> Speaker() {
    return {{[](float x, float y) { return RoundedBox(x, y, 20, 32, 8, 10, 2); }, White},
            {[](float x, float y) {
                 // The cone: a trapezoid from the box to the mouth.
                 float t = std::clamp((x - 22) / 16, 0.0f, 1.0f);
                 // Half the height grows from 10 at x = 22 to 22 at x = 38; at x = 30 it is 16.
                 float half = 10 + 12 * t;
                 // The largest distance wins, which keeps only the points inside all the edges at
                 // once.
                 return std::max({22 - x, x - 38, std::abs(y - 32) - half});
             },
             White}};
}

// The screen sits 2 units above the body's centre, leaving 5 units of frame above it and 9 below.
std::vector<Layer> Phone() {
    return {{[](float x, float y) { return RoundedBox(x, y, 32, 32, 11, 20, 4); }, White},
            {[](float x, float y) { return RoundedBox(x, y, 32, 30, 7, 13, 1); }, Rgba{0.2f, 0.2f, 0.25f, 1}}};
}

// `base` is a copy, and `more` goes on the end, so it is painted on top.
std::vector<Layer> With(std::vector<Layer> base, std::vector<Layer> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// A stack of the four racers' blocks on a floating island, against the sky; 64 units square.
std::vector<Layer> Icon() {
    const Rgba colours[] = {{0.9f, 0.25f, 0.2f, 1}, {0.2f, 0.75f, 0.3f, 1}, {1, 0.8f, 0.15f, 1}, {0.2f, 0.8f, 0.9f, 1}};
    std::vector<Layer> layers = {
        {[](float x, float y) { return RoundedBox(x, y, 32, 32, 31, 31, 12); }, Rgba{0.25f, 0.55f, 0.85f, 1}},
        {[](float x, float y) {
             // The island's rock: a wedge narrowing downwards under the grass.
             float t = std::clamp((y - 46) / 12, 0.0f, 1.0f);
             // The half width shrinks from 22 at y = 46 to 6 at y = 58.
             return std::max({46 - y, y - 58, std::abs(x - 32) - (22 - 16 * t)});
         },
         Rgba{0.5f, 0.35f, 0.22f, 1}},
        {[](float x, float y) { return RoundedBox(x, y, 32, 46, 23, 4, 3); }, Rgba{0.35f, 0.75f, 0.3f, 1}},
    };
    for (int i = 0; i < 4; ++i) {
        // Centres at 37, 28.5, 20 and 11.5: blocks 8 high with gaps of 0.5, stacked upwards
        // because y grows downwards.
        float cy = 37 - i * 8.5f;
        // Painted before its own block but after the one below, so the shadow falls on that one.
        // `cy` is captured by value because the shape outlives this pass of the loop.
        layers.push_back({[cy](float x, float y) { return RoundedBox(x, y, 32, cy + 1, 10, 4.5f, 1.5f); }, Shade});
        layers.push_back({[cy](float x, float y) { return RoundedBox(x, y, 32, cy, 10, 4, 1.5f); }, colours[i]});
    }
    return layers;
}

bool WriteIcons(const std::string& dir) {
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // The icon's 64 units fill any size: the scale is 0.25 for 16 pixels and 8 for 512. A
        // folder that could not be made shows up here as a failed write, and the other sizes are
        // still tried.
        ok &= Write(folder, "vorn", size, size, Icon(), size / 64.0f);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--icons") return WriteIcons(argv[2]) ? 0 : 1;
    std::string dir = argc > 1 ? argv[1] : "assets/sprites";
    Layer cross{
        [](float x, float y) { return std::min(Segment(x, y, 42, 22, 58, 42, 3), Segment(x, y, 42, 42, 58, 22, 3)); },
        Red};
    Layer waves{
        [](float x, float y) { return std::min(Arc(x, y, 36, 32, 10, 2.5f, 0.9f), Arc(x, y, 36, 32, 19, 2.5f, 0.9f)); },
        White};
    Layer buzz{[](float x, float y) {
                   return std::min({Segment(x, y, 12, 22, 12, 42, 2), Segment(x, y, 52, 22, 52, 42, 2),
                                    Segment(x, y, 6, 26, 6, 38, 2), Segment(x, y, 58, 26, 58, 38, 2)});
               },
               White};
    Layer slash{[](float x, float y) { return Segment(x, y, 10, 10, 54, 54, 3.5f); }, Red};

    bool ok = true;
    ok &= Write(dir, "white", 4, 4, {{[](float, float) { return -1.0f; }, White}});
    ok &= Write(dir, "icon", 128, 128, Icon(), 2);  // the window's
    ok &= Write(dir, "panel", 64, 64, {{[](float x, float y) { return RoundedBox(x, y, 32, 32, 31, 31, 14); }, White}});
    ok &= Write(dir, "button", 128, 64,
                {{[](float x, float y) { return RoundedBox(x, y, 64, 34, 63, 29, 22); }, Shade},
                 {[](float x, float y) { return RoundedBox(x, y, 64, 30, 63, 29, 22); }, White}});
    ok &= Write(dir, "sound_on", 64, 64, With(Speaker(), {waves}));
    ok &= Write(dir, "sound_off", 64, 64, With(Speaker(), {cross}));
    ok &= Write(dir, "haptics_on", 64, 64, With(Phone(), {buzz}));
    ok &= Write(dir, "haptics_off", 64, 64, With(Phone(), {slash}));
    ok &= Write(dir, "coin", 64, 64,
                {{[](float x, float y) { return Circle(x, y, 32, 32, 30); }, Rgba{0.85f, 0.6f, 0.1f, 1}},
                 {[](float x, float y) { return Circle(x, y, 32, 32, 25); }, Rgba{1, 0.82f, 0.25f, 1}},
                 {[](float x, float y) { return RoundedBox(x, y, 32, 32, 5, 13, 3); }, Rgba{0.85f, 0.6f, 0.1f, 1}}});
    ok &= Write(dir, "hand", 64, 64,
                {{[](float x, float y) {
                      return std::min({RoundedBox(x, y, 34, 44, 14, 14, 7), Segment(x, y, 26, 12, 26, 36, 5),
                                       Segment(x, y, 14, 36, 22, 46, 4.5f)});
                  },
                  White}});
    ok &= Write(dir, "joystick_base", 128, 128,
                {{[](float x, float y) { return Circle(x, y, 64, 64, 62); }, Rgba{1, 1, 1, 0.25f}},
                 {[](float x, float y) { return Ring(x, y, 64, 64, 60, 2.5f); }, White}});
    ok &= Write(dir, "joystick_knob", 64, 64,
                {{[](float x, float y) { return Circle(x, y, 32, 34, 28); }, Shade},
                 {[](float x, float y) { return Circle(x, y, 32, 32, 28); }, White}});
    return ok ? 0 : 1;
}
