#include "RunVorn.h"
#include "SavedRace.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <regex>

namespace {

// The real executable, started so a test can signal it once it printed `ready`; every wait is
// bounded, and a run that outlives its bound is killed and reads as timed out.
struct SignalledRun {
    int exitCode = -1;
    bool timedOut = false;
    std::string output;
};

SignalledRun RunAndSignal(const std::string& args, const std::string& ready, int signal, int seconds = 60) {
    SignalledRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        execl("/bin/sh", "sh", "-c", ("exec " + std::string(VORN_EXE) + " " + args).c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool signalled = false;
    char buffer[4096];
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
        if (!signalled && run.output.find(ready) != std::string::npos) {
            kill(pid, signal);
            signalled = true;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// What the race lines ("race 3: level 2, won by you, reward 1124 coins, 47.9 s") paid in all.
long long RewardsPaid(const std::string& output) {
    static const std::regex line(R"(race \d+: level \d+, .*, reward (\d+) coins)");
    long long sum = 0;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) sum += std::stoll((*it)[1]);
    return sum;
}

std::string LastLine(const std::filesystem::path& file) {
    auto lines = ReadLines(file);
    return lines.empty() ? "" : lines.back();
}

struct SignalCase {
    const char* name;
    int signal;
    int exitCode;
    bool record;  // each race to a file of its own
};

const SignalCase kSignalCases[] = {
    {"Sigterm", SIGTERM, 143, false},
    {"SigintWhileRecording", SIGINT, 130, true},
    {"SighupWhileRecording", SIGHUP, 129, true},
};

class SignalTest : public ::testing::TestWithParam<SignalCase> {};

}  // namespace

// A stop by signal in the middle of a long headless run: the summary line, the decided races'
// progress in the save (closed, no journal left), the race files already closed whole, and
// the one under way marked unfinished, which a replay refuses by name.
TEST_P(SignalTest, EndsTheRunCleanlyWithTheSignalsExitCode) {
    const SignalCase& c = GetParam();
    auto dir = FreshFolder(std::string("signal-") + c.name);
    const auto data = dir / "data";
    std::string args = "--headless --autoplay --races 100000 --seed 3 --data-dir " + data.string();
    if (c.record) args += " --record " + (dir / "run.replay").string();
    SignalledRun run = RunAndSignal(args, "race 2:", c.signal);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(std::string("stopped by ") + (c.signal == SIGTERM  ? "SIGTERM"
                                                            : c.signal == SIGINT ? "SIGINT"
                                                                                 : "SIGHUP")),
              std::string::npos)
        << run.output;

    // Looked at before anything opens the save again.
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite-wal")) << "the save was closed, not abandoned";
    RaceSummary summary = ParseSummary(run.output);
    ASSERT_GE(summary.races, 2) << "no summary line, or the races before the signal are missing:\n" << run.output;
    EXPECT_EQ(ReadSavedInt(data, "Money"), RewardsPaid(run.output)) << "every decided race's reward is saved";
    EXPECT_EQ(ReadSavedInt(data, "Level"), summary.wins) << "every win's level is saved";

    if (!c.record) {
        std::filesystem::remove_all(dir);
        return;
    }
    // Each race's file is closed as the next level loads: all but the last are whole.
    int files = 0;
    while (std::filesystem::exists(dir / ("run-" + std::to_string(files + 1) + ".replay"))) ++files;
    ASSERT_GE(files, summary.races) << run.output;
    for (int race = 1; race < files; ++race) {
        auto file = dir / ("run-" + std::to_string(race) + ".replay");
        EXPECT_EQ(LastLine(file).rfind("end ", 0), 0u) << file << " is closed with its end line";
    }
    auto unfinished = dir / ("run-" + std::to_string(files) + ".replay");
    EXPECT_EQ(LastLine(unfinished).rfind("unfinished ", 0), 0u) << LastLine(unfinished);
    EXPECT_NE(run.output.find(unfinished.string() + " is unfinished"), std::string::npos) << run.output;

    VornRun replay = RunVornWithin(60, "--replay " + unfinished.string());
    EXPECT_EQ(replay.exitCode, 3) << replay.output;
    EXPECT_NE(replay.output.find("the recording is unfinished"), std::string::npos) << replay.output;
    EXPECT_EQ(replay.output.find("truncated"), std::string::npos) << replay.output;
    VornRun whole = RunVornWithin(60, "--replay " + (dir / "run-1.replay").string());
    EXPECT_EQ(whole.exitCode, 0) << whole.output;
    EXPECT_NE(whole.output.find("(matches the recording)"), std::string::npos) << whole.output;
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalTest, ::testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no display at all the run is headless on the virtual clock: the same seed plays the
// same frames as --headless does, and no window is made on SDL's invisible driver.
TEST(NoDisplay, PlaysHeadlessOnTheVirtualClock) {
    auto dir = FreshFolder("no-display");
    const std::string race = "--autoplay --races 1 --seed 3 --data-dir ";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    VornRun bare = RunVornWithin(60, race + (dir / "a").string(), noDisplay);
    VornRun headless = RunVornWithin(60, "--headless " + race + (dir / "b").string(), noDisplay);
    ASSERT_EQ(bare.exitCode, 0) << bare.output;
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(bare.output.find("No display found; running headless on the virtual clock"), std::string::npos)
        << bare.output;
    EXPECT_EQ(ParseSummary(bare.output).frames, ParseSummary(headless.output).frames) << bare.output;
    EXPECT_EQ(bare.output.find("error:"), std::string::npos) << "no display probed noisily:\n" << bare.output;
    std::filesystem::remove_all(dir);
}

// Pictures that cannot be written stop the run before it plays, as with one --screenshot.
TEST(Screenshots, AFolderThatCannotBeWrittenExitsOne) {
    auto dir = FreshFolder("shots-unwritable");
    std::ofstream(dir / "file") << "a file where the folder should go";
    for (const char* flag : {"--screenshots ", "--screenshot "}) {
        const auto target = dir / "file" / (std::string(flag) == "--screenshots " ? "shots" : "end.png");
        VornRun run = RunVornWithin(30, flag + target.string() + " --frames 5 --data-dir " + (dir / "data").string());
        EXPECT_EQ(run.exitCode, 1) << flag << run.output;
        EXPECT_NE(run.output.find((dir / "file").string()), std::string::npos) << flag << run.output;
        EXPECT_EQ(run.output.find("races:"), std::string::npos) << "nothing played:\n" << run.output;
    }
    std::filesystem::remove_all(dir);
}
