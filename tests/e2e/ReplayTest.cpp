#include "RunVorn.h"
#include "SavedRace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Gives the sixteen hex digits of the first hash printed, or an empty string when there is none.
// SetUp refuses a recording without a hash, so a comparison with it can't pass by both sides being
// empty.
std::string HashIn(const std::string& output) {
    static const std::regex line(R"(replay hash: ([0-9a-f]{16}))");
    std::smatch m;
    return std::regex_search(output, m, line) ? m[1].str() : "";
}

// Ends the last line with a newline too, so the text can be written straight out as a replay file.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

// A race recorded once for all the cases: seed 3 on level index 0 is one that ends.
class Replay : public ::testing::Test {
protected:
    // The outcome is only stored here; SetUp judges it before each case. The "recorded" folder
    // stays on disk so that saved values can be compared with it later.
    static void SetUpTestSuite() {
        folder = FreshFolder("replay");
        file = folder / "race.replay";
        recording = RunVorn("--headless --autoplay --races 1 --seed 3 --record " + file.string() + " --data-dir " +
                            (folder / "recorded").string());
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    // A fatal failure here keeps googletest from running the case's body, so the cases can rely on
    // a recording that exited 0, finished one race and printed a hash.
    void SetUp() override {
        ASSERT_EQ(recording.exitCode, 0) << recording.output;
        ASSERT_EQ(ParseSummary(recording.output).races, 1) << "the recorded race must end: " << recording.output;
        ASSERT_FALSE(HashIn(recording.output).empty()) << recording.output;
    }

    // The paths go into a shell command unquoted, so folder and file names built for it must hold
    // no spaces.
    static VornRun Play(const fs::path& replay, const fs::path& data) {
        return RunVorn("--replay " + replay.string() + " --data-dir " + data.string());
    }

    // googletest makes a new fixture object for each case, so what the cases share has to be
    // static.
    static inline fs::path folder, file;
    static inline VornRun recording;
};

TEST_F(Replay, FreshFoldersGiveTheRecordedHashAndSaveEveryTime) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("replay " + std::to_string(i + 1));
        // The second round needs a folder of its own, because a data folder that already holds a
        // save is refused.
        fs::path data = folder / ("replayed" + std::to_string(i));
        VornRun run = Play(file, data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(HashIn(run.output), HashIn(recording.output)) << run.output;
        EXPECT_NE(run.output.find("(matches the recording)"), std::string::npos) << run.output;
        EXPECT_EQ(ParseSummary(run.output).wins, ParseSummary(recording.output).wins);
        // A key missing on one side counts as 0, so "never saved" and "saved as 0" compare equal.
        for (const char* key : {"Level", "Money"})
            EXPECT_EQ(ReadSavedInt(data, key).value_or(0), ReadSavedInt(folder / "recorded", key).value_or(0)) << key;
    }
}

TEST_F(Replay, StartsFromTheRecordedLevelAndMoney) {
    fs::path data = folder / "second-start";
    fs::create_directories(data);
    SeedSavedInt(data, "Level", 2);
    SeedSavedInt(data, "Money", 500);
    fs::path second = folder / "second.replay";
    VornRun recorded = RunVorn("--headless --autoplay --frames 600 --seed 3 --record " + second.string() +
                               " --data-dir " + data.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    auto lines = ReadLines(second);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "level 2");
    EXPECT_EQ(lines[3], "money 500");
    VornRun run = Play(second, folder / "second-replayed");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(HashIn(run.output), HashIn(recorded.output));
    // This folder held no save before the replay, so a 2 here can only have come from the
    // recording.
    EXPECT_EQ(ReadSavedInt(folder / "second-replayed", "Level"), 2);
}

TEST_F(Replay, WithoutADataDirTouchesNoSaveAndLeavesNothingBehind) {
    fs::path home = folder / "home", tmp = folder / "tmp";
    fs::create_directories(home);
    fs::create_directories(tmp);
    // The variables steer home, data and temporary files into empty folders where a stray write
    // would show. The data path lies under home and is not created beforehand, so even an empty
    // folder made there fails the check.
    VornRun run =
        RunVorn("--replay " + file.string(),
                "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "data").string() + " TMPDIR=" + tmp.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(HashIn(run.output), HashIn(recording.output));
    EXPECT_TRUE(fs::is_empty(home)) << "the player's data folder was written";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary data folder was left behind";
}

TEST_F(Replay, RefusesADataDirHoldingASave) {
    fs::path data = folder / "someones-save";
    fs::create_directories(data);
    SeedSavedInt(data, "Level", 4);
    VornRun run = Play(file, data);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
    // The old value must survive, which shows that the refusal left the save's level alone.
    EXPECT_EQ(ReadSavedInt(data, "Level"), 4);
}

// Searching backwards from position 0 makes this a plain "starts with" test. Header lines such as
// "seed 3" would pass as frames, so callers start below the header.
bool IsFrameLine(const std::string& line) { return line.rfind("check", 0) != 0 && line.rfind("end", 0) != 0; }

// A run that leaves its recording stops at the first check that differs, naming that frame and
// the last one that matched.
TEST_F(Replay, AnEditedRunExitsFourAtTheFirstFrameThatDiffers) {
    auto lines = ReadLines(file);
    // Frames start on the line after "axes pilot": with that marker at index 5, this gives 6.
    auto firstFrame = std::find(lines.begin(), lines.end(), std::string("axes pilot")) - lines.begin() + 1;
    // Two seconds well into the race steered hard aside: a nudge of one frame can vanish when
    // the finish puts the racers on their podium places.
    std::size_t changed = 0;
    for (std::size_t i = lines.size() / 3; i < lines.size() && !changed; ++i)
        if (lines[i].rfind("0 ", 0) != 0 && IsFrameLine(lines[i])) changed = i;
    ASSERT_NE(changed, 0u);
    auto steered = lines;
    // Check lines are stepped over without being counted, so they keep the recorded hashes that
    // the steered run must then fail to match.
    for (std::size_t i = changed, n = 0; n < 120 && i < steered.size(); ++i)
        if (IsFrameLine(steered[i])) {
            // A press is kept, so that only the axes change.
            steered[i] = steered[i].find("press") != std::string::npos ? "-1 1 press" : "-1 1";
            ++n;
        }
    auto reseeded = lines;
    reseeded[1] = "seed 4";
    long framesBefore = 0;  // frame lines before the changed one
    // The edited line itself is left out, so this is also the number of the last untouched frame,
    // counting from 1.
    for (auto i = static_cast<std::size_t>(firstFrame); i < changed; ++i) framesBefore += IsFrameLine(lines[i]);

    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::regex says;
        long after;   // the frames before the edit
        long within;  // frames after the edit the difference must show by; 0: anywhere
    };
    const Case cases[] = {
        {"steered-aside", steered, std::regex(R"(replay frame (\d+): the state differs from the recording)"),
         framesBefore, 120},
        {"another-seed", reseeded, std::regex(R"(replay frame (\d+): the state differs from the recording)"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path tampered = folder / "tampered.replay";
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before the game opens it.
        std::ofstream(tampered) << Joined(c.lines);
        VornRun run = Play(tampered, folder / ("tampered-" + std::string(c.name)));
        EXPECT_EQ(run.exitCode, 4) << run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m, c.says)) << run.output;
        long frame = std::stol(m[1].str());
        // With 1000 frames before the edit, the steered case accepts a report from frame 1001 to
        // 1120, which leaves the checks at 1020 and 1080. Another seed may differ at any check.
        EXPECT_GT(frame, c.after);
        if (c.within) {
            EXPECT_LE(frame, c.after + c.within);
        }
        EXPECT_EQ(frame % 60, 0) << "checks come every 60 frames";
        EXPECT_NE(run.output.find("recorded"), std::string::npos) << run.output;
    }
}

// Files of the first version carry no hashes; they still play, and say they were not checked.
TEST_F(Replay, AVersionOneFilePlaysUnchecked) {
    std::vector<std::string> old;
    for (const std::string& line : ReadLines(file))
        if (line.rfind("check", 0) != 0) old.push_back(line);
    old[0] = "vorn-replay 1";
    old.back() = old.back().substr(0, old.back().find(' ', 4));
    fs::path v1 = folder / "v1.replay";
    std::ofstream(v1) << Joined(old);
    VornRun run = Play(v1, folder / "v1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(HashIn(run.output), HashIn(recording.output));
    EXPECT_NE(run.output.find("not checked: a version 1 file records no hash"), std::string::npos) << run.output;
}

TEST_F(Replay, BrokenFilesExitThreeNamingTheFileAndTheFault) {
    using Edit = std::function<std::vector<std::string>(std::vector<std::string>)>;
    struct Case {
        const char* name;
        Edit edit;
        const char* says;
    };
    auto middle = [](const std::vector<std::string>& lines) { return lines.size() / 2; };
    const Case cases[] = {
        {"cut mid-race",
         [&](auto l) {
             l.resize(middle(l));
             return l;
         },
         "truncated"},
        {"cut in the header",
         [](auto l) {
             l.resize(3);
             return l;
         },
         "truncated"},
        {"not a replay", [](auto) { return std::vector<std::string>{"{\"frames\": []}"}; }, "not a replay file"},
        {"a newer version",
         [](auto l) {
             l[0] = "vorn-replay 4";
             return l;
         },
         "version 4"},
        {"a word for an axis",
         [&](auto l) {
             l[middle(l)] = "0.5 sideways";
             return l;
         },
         "expected a frame"},
        {"an axis past full tilt",
         [&](auto l) {
             l[middle(l)] = "1.5 0";
             return l;
         },
         "expected a frame"},
        {"a bad seed",
         [](auto l) {
             l[1] = "seed three";
             return l;
         },
         "seed"},
        {"a bad generator state",
         [](auto l) {
             l.insert(l.begin() + 2, "random 1 2 3");
             return l;
         },
         "expected the generator's state"},
        {"a wrong frame count",
         [](auto l) {
             l.back() = "end 7" + l.back().substr(l.back().find(' ', 4));
             return l;
         },
         "counts 7 frames"},
        {"a check out of place",
         [&](auto l) {
             l.insert(l.begin() + 10, "check 0123456789abcdef");
             return l;
         },
         "a check after frame"},
        {"an end without its hash",
         [](auto l) {
             l.back() = l.back().substr(0, l.back().rfind(' '));
             return l;
         },
         "final state's hash"},
    };
    auto lines = ReadLines(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path broken = folder / "broken.replay";
        std::ofstream(broken) << Joined(c.edit(lines));
        VornRun run = Play(broken, folder / "broken");
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_NE(run.output.find(broken.string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder / "broken")) << "nothing runs on a broken replay";
    }
    VornRun missing = Play(folder / "no-such.replay", folder / "broken");
    EXPECT_EQ(missing.exitCode, 3) << missing.output;
    EXPECT_NE(missing.output.find("no-such.replay"), std::string::npos) << missing.output;
}

}  // namespace

// The second string is the flag the message must name: the missing one in the first row, one that
// can't be combined with the rest in the others.
TEST(ReplayCommandLine, WrongCombinationsExitTwoNamingTheFlags) {
    struct Case {
        const char* args;
        const char* names;
    };
    const Case cases[] = {
        {"--record r.replay --autoplay", "--headless"},
        {"--replay r.replay --seed 4", "--seed"},
        {"--replay r.replay --autoplay", "--autoplay"},
        {"--replay r.replay --frames 10", "--frames"},
        {"--replay r.replay --record s.replay --headless", "--record"},
        {"--headless --record r.replay --validate-levels", "--validate-levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        VornRun run = RunVorn(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.names), std::string::npos) << run.output;
    }
}
