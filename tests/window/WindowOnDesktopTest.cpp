#include "RunVorn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace {

// The first number after `label` in `text` (a "WxH" gives W and then, asked with "x", H).
std::optional<double> NumberAfter(const std::string& text, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(label + R"(\s*([0-9.]+))"))) return std::nullopt;
    return std::stod(m[1]);
}

}  // namespace

// The window as the desktop sees it, read back from the X server with xprop and xdotool: the
// class a desktop entry's StartupWMClass names, the icon, the size on this screen, and the UI's
// pixel scale from its DPI; then SIGTERM ends the windowed run cleanly. Run on large screens.
TEST(WindowOnDesktop, MatchesItsDesktopEntryAndTakesTwoThirdsOfTheScreen) {
    auto data = FreshFolder("window-desktop");
    const std::string script = std::string(VORN_EXE) + " --autoplay --frames 100000 --data-dir " + data.string() +
                               " 2>&1 & pid=$!; " +
                               "win=$(timeout 30 xdotool search --sync --classname \"" VORN_APP_ID "\" | head -1); " +
                               "xprop -id \"$win\" WM_CLASS; xprop -id \"$win\" _NET_WM_ICON | head -1; " +
                               "xdotool getwindowgeometry \"$win\"; echo \"screen: $(xdotool getdisplaygeometry)\"; " +
                               "kill -TERM $pid; wait $pid; echo \"exit: $?\"";
    VornRun run = RunShell("timeout -k 2 60 bash -c '" + script + "' 2>&1");
    EXPECT_NE(run.output.find("WM_CLASS(STRING) = \"" VORN_APP_ID "\", \"" VORN_APP_ID "\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Icon (128 x 128)"), std::string::npos) << run.output;

    auto width = NumberAfter(run.output, "Geometry:"), height = NumberAfter(run.output, "Geometry: [0-9]+x");
    auto screenHeight = NumberAfter(run.output, "screen: [0-9]+");
    ASSERT_TRUE(width && height && screenHeight) << run.output;
    EXPECT_NEAR(*height, *screenHeight * 2 / 3, *screenHeight * 0.02) << run.output;
    EXPECT_NEAR(*width / *height, 16.0 / 9.0, 0.01) << run.output;
    auto scale = NumberAfter(run.output, "pixel scale");
    ASSERT_TRUE(scale) << run.output;
    EXPECT_NEAR(*scale, std::atof(std::getenv("VORN_PIXEL_SCALE") ? std::getenv("VORN_PIXEL_SCALE") : "1"), 0.05);

    EXPECT_NE(run.output.find("exit: 143"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stopped by SIGTERM"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("races: 0, wins: 0, frames:"), std::string::npos) << run.output;
    std::filesystem::remove_all(data);
}

// Mesa held to OpenGL 3.0, as an old GPU or a broken driver gives: the run ends at once with
// exit 1 and says why, on the console and in a message box where SDL can show one (this test
// closes it; with no box to show, the console line stands alone), never playing on unseen.
TEST(WindowStart, WithoutOpenGl33ExitsOneSayingSo) {
    auto data = FreshFolder("window-no-gl");
    // xdotool cannot read the box's UTF-8 title, xwininfo can; a key or, failing that, a click
    // on its one button closes it.
    const std::string box = "$(xwininfo -root -tree | awk \"/\\\"Vorn cannot start\\\"/ { print \\$1; exit }\")";
    const std::string script =
        std::string("MESA_GL_VERSION_OVERRIDE=3.0 ") + VORN_EXE + " --autoplay --frames 100000 --data-dir " +
        data.string() + " 2>&1 & pid=$!; " + "while kill -0 $pid 2>/dev/null; do w=" + box +
        "; if [ -n \"$w\" ]; then " + "echo \"message box: $w\"; xdotool key --window $w Return; sleep 0.5; " +
        "xdotool mousemove --window $w 100 75 click 1; fi; sleep 0.2; done; " + "wait $pid; echo \"exit: $?\"";
    VornRun run = RunShell("timeout -k 2 60 bash -c '" + script + "' 2>&1");
    EXPECT_NE(run.output.find("exit: 1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("vorn: the game's window cannot be opened: no OpenGL 3.3 core context"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("races:"), std::string::npos) << "nothing played unseen:\n" << run.output;
    std::filesystem::remove_all(data);
}
