#include "RunVorn.h"
#include "SavedRace.h"

#include <gtest/gtest.h>

#include <regex>

// The line printed for each decided race agrees with what was saved: the level raced, who
// won it, and the money paid.
TEST(RaceReport, EachRaceLineMatchesTheSave) {
    auto data = FreshFolder("race-report");
    SeedSavedInt(data, "Money", 100);
    VornRun run = RunVorn("--headless --autoplay --races 3 --seed 6 --frames 40000 --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    static const std::regex line(R"(race (\d+): level (\d+), (won by you|won by [^,]+|lost: you fell off the course), )"
                                 R"(reward (\d+) coins, ([0-9.]+) s)");
    int races = 0, wins = 0, expectedLevel = 1;
    long long paid = 0;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        ++races;
        EXPECT_EQ(std::stoi(m[1]), races) << run.output;
        EXPECT_EQ(std::stoi(m[2]), expectedLevel) << "the level shown is the saved index + 1\n" << run.output;
        bool won = m[3] == "won by you";
        wins += won;
        expectedLevel += won;
        EXPECT_GT(std::stoi(m[4]), 0) << run.output;
        paid += std::stoi(m[4]);
        EXPECT_GT(std::stod(m[5]), 5.0) << "a race lasts more than the start page\n" << run.output;
    }
    RaceSummary summary = ParseSummary(run.output);
    EXPECT_EQ(races, 3) << run.output;
    EXPECT_EQ(wins, summary.wins) << run.output;
    EXPECT_EQ(ReadSavedInt(data, "Money").value_or(0), 100 + paid);
    EXPECT_EQ(ReadSavedInt(data, "Level").value_or(0), wins);
    EXPECT_GT(wins, 0) << "this seed's races hold a win and a loss, so both lines are checked";
    EXPECT_LT(wins, 3) << "this seed's races hold a win and a loss, so both lines are checked";
    std::filesystem::remove_all(data);
}
