#include "Picture.h"
#include "RunVorn.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
// Strongly saturated pixels per hue family: the four racer colours, as a player tells them apart.
std::map<std::string, int> SaturatedHues(const Picture& p) {
    std::map<std::string, int> count;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        if (std::string family = HueFamily(&p.rgb[i]); !family.empty()) ++count[family];
    return count;
}
}  // namespace

TEST(WindowedRace, StartRaceAndResultLookRight) {
    std::filesystem::path shots = VORN_SCREENSHOT_DIR;
    for (const char* name : {"start", "go", "race", "result", "win", "lose"})
        std::filesystem::remove(shots / (std::string(name) + ".png"));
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
