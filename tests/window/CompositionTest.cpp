// What a player sees in a real window, checked on the screenshots the game takes: the start
// of a race shows the course, the name tags stay off the HUD, the podium stays in sight above
// the result panel (a fall is tests/window/ResultPageTest's: the kerbs keep the pilot on the
// course). The X server's screen shape decides the window's (portrait or landscape), so CTest
// runs this once per shape.
#include "Picture.h"
#include "RunVorn.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The tag template's panel, recoloured in the copied assets to a colour nothing else has.
bool IsTagPixel(const unsigned char* px) { return px[0] > 180 && px[2] > 180 && px[1] < 90; }

struct Box {
    float x0, y0, x1, y1;  // window pixels, y down
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The screen as the canvas lays it out (Level.json: reference 720x1280 matched on height,
// 1280x960 on landscape screens) and the rectangles of the gameplay HUD in it.
struct Layout {
    float scale;
    bool landscape;
    std::vector<Box> hud;

    explicit Layout(const Picture& p) {
        landscape = p.width > p.height;
        scale = static_cast<float>(p.height) / (landscape ? 960.0f : 1280.0f);
        const float cx = p.width * 0.5f, progressY = (landscape ? 120.0f : 190.0f) * scale;
        hud = {
            // progress bar with its level badge and finish flag
            {cx - 252 * scale, progressY - 32 * scale, cx + 252 * scale, progressY + 32 * scale},
            // its "LEVEL n" caption
            {cx - 150 * scale, progressY - 74 * scale, cx + 150 * scale, progressY - 30 * scale},
            // the coins counter
            {24 * scale, 24 * scale, 264 * scale, 104 * scale},
        };
    }
    // The top of the result page's title ("You win!", "You lost"), window pixels from the top.
    float ResultTitleTop(const Picture& p) const { return p.height * 0.5f - 75 * scale; }
};

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

void WriteJson(const fs::path& path, const json& j) { std::ofstream(path) << j.dump(1); }

json* ComponentOf(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// A copy of the shipped assets with the tags' panel in a marker colour, changed further by `edit`.
fs::path AssetsCopy(const std::string& name, const std::function<void(const fs::path&)>& edit) {
    fs::path copy = FreshFolder("composition-assets-" + name);
    fs::copy(VORN_ASSETS_DIR, copy, fs::copy_options::recursive);
    json tag = ReadJson(copy / "prefabs/NicknameView.json");
    (*ComponentOf(tag, "Image"))["color"] = {1, 0, 1, 1};
    WriteJson(copy / "prefabs/NicknameView.json", tag);
    edit(copy);
    return copy;
}

std::string Shape() {
    const char* shape = std::getenv("VORN_WINDOW_SHAPE");
    return shape ? shape : "window";
}

// Runs the game with the pilot on `assets` and returns the folder it wrote its screenshots to.
fs::path Play(const std::string& scenario, const fs::path& assets) {
    fs::path shots = fs::path(VORN_SCREENSHOT_DIR) / ("composition-" + Shape()) / scenario;
    fs::remove_all(shots);
    fs::path data = FreshFolder("composition-" + scenario);
    VornRun run = RunVorn("--autoplay --races 1 --seed 5 --frames 20000 --assets " + assets.string() + " --data-dir " +
                          data.string() + " --screenshots " + shots.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    fs::remove_all(data);
    fs::remove_all(assets);
    return shots;
}

Picture Load(const fs::path& file) {
    Picture p;
    EXPECT_TRUE(p.Load(file.string())) << file;
    return p;
}

// Share of the pixels in the rows [top, bottom) (fractions of the height) that are sky, in the
// middle of the width: a wide screen sees past the course's sides, as it should.
struct Cluster {
    long count = 0;
    double x = 0, y = 0;  // mean position
};

// Racer-coloured pixels above a line, by hue family.
std::map<std::string, Cluster> ColoursAbove(const Picture& p, float line) {
    std::map<std::string, Cluster> found;
    for (int y = 0; y < static_cast<int>(line); ++y)
        for (int x = 0; x < p.width; ++x)
            if (std::string family = HueFamily(p.At(x, y)); !family.empty()) {
                Cluster& c = found[family];
                ++c.count;
                c.x += x;
                c.y += y;
            }
    for (auto& [family, c] : found) {
        c.x /= static_cast<double>(c.count);
        c.y /= static_cast<double>(c.count);
    }
    return found;
}

}  // namespace

// The bots crawl, so the pilot wins and the podium takes the winner and two bots.
TEST(Composition, RaceStartTagsAndPodium) {
    const fs::path shots = Play("race", AssetsCopy("race", [](const fs::path& copy) {
                                    json bot = ReadJson(copy / "prefabs/Bot.json");
                                    (*ComponentOf(bot, "NavMeshAgent"))["speed"] = 0.6;
                                    WriteJson(copy / "prefabs/Bot.json", bot);
                                }));

    EXPECT_GT(Edges(Load(shots / "start.png")), 1500) << "the start page's title, nickname field and button";
    const Picture go = Load(shots / "go.png");
    EXPECT_LT(SkyShare(go, 0.6, 0.92), 0.1) << "the start of a race shows the course in the lower part, not sky";
    EXPECT_LT(SkyShare(go, 0.0, 0.35), 0.6) << "and the way ahead above";

    const Picture race = Load(shots / "race.png");
    const Layout layout(race);
    long tagPixels = 0, inHud = 0;
    for (int y = 0; y < race.height; ++y)
        for (int x = 0; x < race.width; ++x) {
            if (!IsTagPixel(race.At(x, y))) continue;
            ++tagPixels;
            for (const Box& b : layout.hud) inHud += b.Contains(x, y);
        }
    EXPECT_GT(tagPixels, 200) << "name tags are on screen during the race";
    EXPECT_EQ(inHud, 0) << "no name tag inside the HUD's rectangles";

    // Two seconds into the result the columns have risen: the winner, in sight above the
    // title and panel, is the largest racer colour there and in the middle.
    const Picture win = Load(shots / "win.png");
    const auto colours = ColoursAbove(win, layout.ResultTitleTop(win));
    std::vector<std::pair<std::string, Cluster>> racers;
    for (const auto& [family, c] : colours)
        if (c.count >= 25) racers.emplace_back(family, c);
    ASSERT_GE(racers.size(), 1u) << "the winner's colour above the result panel";
    const auto winner = std::max_element(racers.begin(), racers.end(),
                                         [](const auto& a, const auto& b) { return a.second.count < b.second.count; });
    EXPECT_NEAR(winner->second.x, win.width * 0.5, win.width * 0.15)
        << "the winner (" << winner->first << ") stands on the middle column";
    EXPECT_GT(Edges(win), 1500) << "the win page's title, panel and button";
}
