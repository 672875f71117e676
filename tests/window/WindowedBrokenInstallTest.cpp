#include "RunVorn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

// With a window the start runs on a loading thread while the window opens; a broken root
// record must still end the run at once, not leave an empty window spinning.
TEST(WindowedBrokenInstall, BrokenRootSettingsExitThreeWithinSeconds) {
    auto root = FreshFolder("window-broken");
    std::filesystem::copy(VORN_SOURCE_DIR "/assets", root / "assets", std::filesystem::copy_options::recursive);
    std::ofstream(root / "assets/resources/ZarvikSettings.json") << "null";
    VornRun run = RunVornWithin(
        30, "--frames 600 --assets " + (root / "assets").string() + " --data-dir " + (root / "data").string());
    ASSERT_NE(run.exitCode, kTimedOut) << run.output;
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("ZarvikSettings.json: expected an object with a \"type\""), std::string::npos)
        << run.output;
    std::filesystem::remove_all(root);
}
