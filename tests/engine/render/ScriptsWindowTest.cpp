// Nicknames in several scripts drawn by the GL renderer in a real window and compared with
// reference pictures: boxes, reversed Hebrew, unjoined Arabic or a grey emoji all differ
// from them by far more than the tolerance. VORN_UPDATE_REFERENCES=1 writes them anew.
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr glm::ivec2 kSize{360, 640};
constexpr int kRowHeight = 64;
const std::filesystem::path kReferences = std::filesystem::path(VORN_SOURCE_DIR) / "tests/engine/render/scripts";

struct Rgb {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    const unsigned char* At(int x, int y) const { return &pixels[static_cast<std::size_t>((y * width + x) * 3)]; }
};

Rgb Load(const std::string& path) {
    Rgb image;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3)) {
        image.pixels.assign(data, data + static_cast<std::size_t>(image.width * image.height * 3));
        stbi_image_free(data);
    }
    return image;
}

// Rows of the screenshot, top row first, as a picture of its own.
Rgb Crop(const Rgb& screen, int top, int height) {
    Rgb row;
    row.width = screen.width;
    row.height = height;
    row.pixels.assign(screen.pixels.begin() + static_cast<std::ptrdiff_t>(top * screen.width * 3),
                      screen.pixels.begin() + static_cast<std::ptrdiff_t>((top + height) * screen.width * 3));
    return row;
}

// Share of pixels whose channels differ by more than a quarter of the range.
double DifferentShare(const Rgb& a, const Rgb& b) {
    int different = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - q[c]) > 64) {
                    ++different;
                    break;
                }
        }
    return static_cast<double>(different) / (a.width * a.height);
}

int ColourfulPixels(const Rgb& image) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        const int r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
        if (std::max({r, g, b}) - std::min({r, g, b}) > 90) ++n;
    }
    return n;
}

struct Nickname {
    const char* name;  // file name of its reference
    const char* text;
};

const Nickname kNicknames[] = {
    {"chinese", "\u5C0F\u660E\u7684\u8F66"},
    {"japanese", "\u3055\u304F\u3089\u30EC\u30FC\u30B5\u30FC"},
    {"korean", "\uBBFC\uC900"},
    {"arabic", "\u0645\u062D\u0645\u062F \u0633\u0644\u0627\u0645"},
    {"hebrew", "\u05E9\u05DC\u05D5\u05DD \u05D3\u05E0\u05D4"},
    {"emoji", "Kai \U0001F600\U0001F3C1"},
};

TEST(ScriptsWindowTest, DrawsNicknamesInEveryScriptLikeTheReferences) {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display: " << SDL_GetError();
    WindowOptions options;
    options.title = "Vorn scripts test";
    options.size = kSize;
    options.vsync = false;
    options.frameCapFps = 0;
    std::unique_ptr<Window> window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(window->DrawableSize(), kSize);

    RenderFrame frame;
    frame.camera = CameraView::Perspective({0, 5, -5}, CameraView::LookRotation({0, -1, 1}), 55.0f, 0.3f, 100.0f,
                                           glm::vec2(kSize));
    frame.ui.push_back(UiQuad{glm::vec2(kSize) * 0.5f, glm::vec2(kSize), {0.05f, 0.07f, 0.16f, 1}});
    int row = 0;
    for (const Nickname& nickname : kNicknames) {
        UiText text;
        text.text = nickname.text;
        text.position = {0.0f, static_cast<float>(kSize.y - (row + 1) * kRowHeight)};
        text.boxSize = {static_cast<float>(kSize.x), static_cast<float>(kRowHeight)};
        text.pixelSize = 40.0f;
        text.style = FontStyle::Bold;
        text.align = TextAlign::Centre;
        frame.ui.push_back(text);
        ++row;
    }
    renderer->Draw(frame);
    const std::string path = std::string(VORN_BINARY_DIR) + "/screenshots/render_scripts.png";
    ASSERT_TRUE(renderer->Screenshot(path));
    window->Swap();
    const Rgb screen = Load(path);
    ASSERT_EQ(screen.width, kSize.x);

    const bool update = std::getenv("VORN_UPDATE_REFERENCES") != nullptr;
    row = 0;
    for (const Nickname& nickname : kNicknames) {
        const Rgb drawn = Crop(screen, row++ * kRowHeight, kRowHeight);
        const std::string reference = (kReferences / (std::string(nickname.name) + ".png")).string();
        if (update) {
            std::filesystem::create_directories(kReferences);
            ASSERT_TRUE(
                stbi_write_png(reference.c_str(), drawn.width, drawn.height, 3, drawn.pixels.data(), drawn.width * 3));
            continue;
        }
        const Rgb expected = Load(reference);
        ASSERT_EQ(expected.width, drawn.width) << reference;
        ASSERT_EQ(expected.height, drawn.height) << reference;
        // Room for another GL driver's filtering, not for one glyph in the wrong place.
        EXPECT_LT(DifferentShare(drawn, expected), 0.004)
            << nickname.name << ": compare " << path << " with " << reference;
    }
    // The emoji row is in colour, the others white on the panel.
    EXPECT_GT(ColourfulPixels(Crop(screen, 5 * kRowHeight, kRowHeight)), 400);
    EXPECT_LT(ColourfulPixels(Crop(screen, 4 * kRowHeight, kRowHeight)), 20);
}

}  // namespace
}  // namespace Engine
