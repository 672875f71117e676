#include "Picture.h"
#include "RunVorn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

// The pause overlay in a real window: a race under the pilot, Escape pressed through the X
// server as a player's keyboard would, and the picture the game then takes of itself.
// The screen's shape comes from the X server (xvfb-run -s "-screen 0 WxHx24").
namespace {
bool WaitFor(const std::filesystem::path& file, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (std::filesystem::exists(file)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // written whole
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The game runs as a child of this test, so the test can end it.
pid_t Launch(const std::string& args, const std::filesystem::path& log) {
    pid_t pid = fork();
    if (pid == 0) {
        std::string command = "exec " + std::string(VORN_EXE) + " " + args + " >" + log.string() + " 2>&1";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int Key(const char* key) {
    return std::system(("xdotool search --name '^Vorn' windowfocus --sync key " + std::string(key)).c_str());
}
}  // namespace

TEST(PauseOverlay, EscapeInARacePausesItUnderAPausedOverlayWithResumeAndRestart) {
    if (std::system("command -v xdotool >/dev/null") != 0) {
        GTEST_SKIP() << "xdotool is not installed (./dev setup)";
    }
    const char* shape = std::getenv("VORN_SCREEN_SHAPE");
    std::filesystem::path shots =
        std::filesystem::path(VORN_SCREENSHOT_DIR) / ("pause-" + std::string(shape ? shape : "any"));
    std::filesystem::remove_all(shots);
    auto data = FreshFolder("pause");
    pid_t game = Launch("--autoplay --seed 3 --data-dir " + data.string() + " --screenshots " + shots.string(),
                        data / "log.txt");
    ASSERT_GT(game, 0);
    bool raced = WaitFor(shots / "race.png", 240);
    bool paused = raced && Key("Escape") == 0 && WaitFor(shots / "pause.png", 60);
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    ASSERT_TRUE(raced) << "no race picture";
    ASSERT_TRUE(paused) << "no pause picture";

    Picture race, pause;
    ASSERT_TRUE(race.Load((shots / "race.png").string()));
    ASSERT_TRUE(pause.Load((shots / "pause.png").string()));
    if (shape && std::string(shape) == "portrait") {
        EXPECT_GT(pause.height, pause.width);
    }
    // The course dims under the overlay; Resume (green) and Restart (orange) stand on it.
    EXPECT_LT(pause.Brightness(), race.Brightness() * 0.85);
    int button = pause.width * pause.height / 200;
    EXPECT_GT(pause.Near(0x3D, 0xBE, 0x5A), button) << "the Resume button";
    EXPECT_GT(pause.Near(0xF3, 0x9C, 0x32), button) << "the Restart button";
    std::filesystem::remove_all(data);
}
