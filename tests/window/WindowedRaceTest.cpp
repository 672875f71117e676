#include "RunVorn.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
};

// Strongly saturated pixels per hue family: the four racer colours, as a player tells them apart.
std::map<std::string, int> SaturatedHues(const Picture& p) {
    std::map<std::string, int> count;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        float r = p.rgb[i] / 255.0f, g = p.rgb[i + 1] / 255.0f, b = p.rgb[i + 2] / 255.0f;
        float mx = std::max({r, g, b}), mn = std::min({r, g, b});
        if (mx < 0.35f || (mx - mn) / mx < 0.8f) continue;
        float d = mx - mn, h;
        if (mx == r)
            h = std::fmod((g - b) / d, 6.0f);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
        if (h < 0) h += 360;
        if (h < 15 || h >= 345) ++count["red"];
        else if (h >= 45 && h < 70) ++count["yellow"];
        else if (h >= 100 && h < 140) ++count["green"];
        else if (h >= 170 && h < 200) ++count["cyan"];
    }
    return count;
}

// Pixels that differ clearly from their right-hand neighbour: text and edges on a page.
int Edges(const Picture& p) {
    int edges = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x + 1 < p.width; ++x) {
            const unsigned char* a = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
            int diff = std::abs(a[0] - a[3]) + std::abs(a[1] - a[4]) + std::abs(a[2] - a[5]);
            if (diff > 150) ++edges;
        }
    return edges;
}
}  // namespace

TEST(WindowedRace, StartRaceAndResultLookRight) {
    std::filesystem::path shots = VORN_SCREENSHOT_DIR;
    std::filesystem::remove_all(shots);
    auto data = FreshFolder("window");
    VornRun run = RunVorn("--autoplay --races 1 --seed 3 --frames 20000 --data-dir " + data.string() +
                          " --screenshots " + shots.string() + " --screenshot " + (shots / "end.png").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Picture start, race, result;
    ASSERT_TRUE(start.Load((shots / "start.png").string())) << run.output;
    ASSERT_TRUE(race.Load((shots / "race.png").string())) << run.output;
    ASSERT_TRUE(result.Load((shots / "result.png").string())) << run.output;
    Picture end;
    EXPECT_TRUE(end.Load((shots / "end.png").string())) << "--screenshot with --races is the frame the run ends on";
    EXPECT_EQ(start.width * 16, start.height * 9) << "portrait 9:16 by default";

    auto hues = SaturatedHues(race);
    for (const char* colour : {"red", "yellow", "green", "cyan"})
        EXPECT_GT(hues[colour], 200) << colour << " blocks on screen during the race";

    // The start page carries its title and button, the result page its panel and counting
    // amount: both show far more sharp edges than the 3D view alone.
    EXPECT_GT(Edges(start), 1500);
    EXPECT_GT(Edges(result), 1500);
    std::filesystem::remove_all(data);
}
