#include "RunVorn.h"
#include "SavedRace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// "replay hash: <hex> for <file>" lines of a run recording one file per race.
std::map<std::string, std::string> HashesByFile(const std::string& output) {
    static const std::regex line(R"(replay hash: ([0-9a-f]{16}) for (\S+))");
    std::map<std::string, std::string> hashes;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        hashes[(*it)[2].str()] = (*it)[1].str();
    return hashes;
}

}  // namespace

// The strongest form of a level leaving nothing behind: each race of a run of several, played
// alone in a fresh process from the start state its file records (seed, generator state,
// money, level, nickname), ends in the state the long run reached, checked every 60 frames.
TEST(RaceAfterRace, EachRaceOfALongRunReplaysAloneToTheSameState) {
    fs::path folder = FreshFolder("race-after-race");
    fs::path record = folder / "run.replay";
    VornRun run = RunVorn("--headless --autoplay --races 4 --seed 5 --record " + record.string() + " --data-dir " +
                          (folder / "long-run").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(ParseSummary(run.output).races, 4) << run.output;
    std::map<std::string, std::string> recorded = HashesByFile(run.output);
    ASSERT_EQ(recorded.size(), 4u) << run.output;

    for (int race = 1; race <= 4; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        fs::path file = folder / ("run-" + std::to_string(race) + ".replay");
        ASSERT_TRUE(fs::exists(file));
        auto lines = ReadLines(file);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2].rfind("random ", 0), 0u) << "a race's file records the generator's state";
        VornRun alone = RunVorn("--replay " + file.string());
        ASSERT_EQ(alone.exitCode, 0) << alone.output;
        EXPECT_NE(alone.output.find("replay hash: " + recorded[file.string()] + " (matches the recording)"),
                  std::string::npos)
            << alone.output;
    }
    fs::remove_all(folder);
}

// Whatever is given as a replay, the game answers at once with a message a person can read.
TEST(RaceAfterRace, WhatIsNoReplayFileIsRefusedAtOnceAndBriefly) {
    fs::path folder = FreshFolder("not-a-replay");
    fs::path fifo = folder / "pipe.replay";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::path huge = folder / "huge.replay";
    {
        std::ofstream out(huge);
        out << "vorn-replay 2\nseed 3\nlevel 0\nmoney 0\nnickname Player\naxes pilot\n";
        out << "0 0 \x1b[31m" << std::string(100 * 1024 * 1024, 'x') << "\n";
    }
    struct Case {
        const char* name;
        fs::path file;
        const char* says;
    };
    const Case cases[] = {
        {"a directory", folder, "not a regular file (a directory)"},
        {"a device", "/dev/null", "not a regular file (a device)"},
        {"a named pipe with no writer", fifo, "not a regular file (a named pipe)"},
        {"a 100 MB line", huge, "characters in all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VornRun run = RunVorn("--replay " + c.file.string(), "timeout 20");
        EXPECT_EQ(run.exitCode, 3) << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output.substr(0, 2000);
        EXPECT_LT(run.output.size(), 2000u) << "the message quotes an excerpt, not the line";
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "control characters are escaped";
    }
    fs::remove_all(folder);
}
