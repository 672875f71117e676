#include "RunVorn.h"
#include "SavedRace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {
int ShippedLevelCount() {
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/assets/resources/LevelSettings.json");
    return static_cast<int>(nlohmann::json::parse(in)["levels"].size());
}

std::string Race(const std::filesystem::path& data, int seed, int maxFrames = 40000) {
    return "--headless --autoplay --races 1 --frames " + std::to_string(maxFrames) + " --seed " + std::to_string(seed) +
           " --data-dir " + data.string();
}

bool HasEvent(const std::vector<std::string>& lines, const std::string& name, const std::string& status) {
    for (const auto& l : lines) {
        auto j = nlohmann::json::parse(l);
        if (j.value("name", "") == name && j.value("status", "") == status) return true;
    }
    return false;
}
}  // namespace

// Every shipped level is raced to the end; what was saved and reported agrees with the outcome,
// and the next run plays the next level after a win and the same one after a loss.
TEST(Race, EachShippedLevelSavesAndReportsItsOutcome) {
    int levels = ShippedLevelCount();
    ASSERT_GE(levels, 3);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level index " + std::to_string(level));
        auto data = FreshFolder("race" + std::to_string(level));
        SeedSavedInt(data, "Level", level);
        VornRun run = RunVorn(Race(data, 11 + level));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        RaceSummary s = ParseSummary(run.output);
        ASSERT_EQ(s.races, 1) << run.output;
        auto money = ReadSavedInt(data, "Money").value_or(0);
        auto saved = ReadSavedInt(data, "Level").value_or(0);
        auto events = ReadLines(data / "events.jsonl");
        std::string name = "Level" + std::to_string(level);
        EXPECT_TRUE(HasEvent(events, name, "Start"));
        if (s.wins == 1) {
            EXPECT_GE(money, 1000);
            EXPECT_LT(money, 1200);
            EXPECT_EQ(saved, level + 1);
            EXPECT_TRUE(HasEvent(events, name, "Complete"));
        } else {
            EXPECT_EQ(money, 80);
            EXPECT_EQ(saved, level);
            EXPECT_TRUE(HasEvent(events, name, "Fail"));
        }

        VornRun next = RunVorn(Race(data, 99));
        ASSERT_EQ(next.exitCode, 0) << next.output;
        std::string expected = "Level" + std::to_string(s.wins == 1 ? level + 1 : level);
        auto after = ReadLines(data / "events.jsonl");
        ASSERT_GT(after.size(), events.size());
        EXPECT_TRUE(HasEvent({after.begin() + static_cast<long>(events.size()), after.end()}, expected, "Start"));
        std::filesystem::remove_all(data);
    }
}

// Races that once ran forever or for minutes: the pilot stood a lane's width off a bridge
// foot waiting to arrive; a bot waited at the spot a block had fallen from after it went home;
// two racers with three blocks a colour took over each other's steps of one bridge for 6.5
// minutes (level index 6, seed 1010). Each must be decided within the soak's 5 minutes.
TEST(Race, SeededRacesThatOnceHungAreDecided) {
    struct Case {
        int level, seed;
    };
    for (Case c : {Case{0, 5}, Case{5, 17}, Case{6, 1010}}) {
        SCOPED_TRACE("level index " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
        auto data = FreshFolder("hung" + std::to_string(c.level));
        SeedSavedInt(data, "Level", c.level);
        VornRun run = RunVorn(Race(data, c.seed, 5 * 60 * 60));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(ParseSummary(run.output).races, 1) << run.output;
        std::filesystem::remove_all(data);
    }
}

TEST(Race, TheSameSeedPlaysTheSameRace) {
    std::vector<std::string> outputs, eventLogs;
    for (int i = 0; i < 2; ++i) {
        auto data = FreshFolder("same" + std::to_string(i));
        VornRun run = RunVorn(Race(data, 3));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        RaceSummary s = ParseSummary(run.output);
        ASSERT_EQ(s.races, 1) << "the race must be decided to compare outcomes: " << run.output;
        outputs.push_back(std::to_string(s.wins) + "/" + std::to_string(s.frames));
        std::string log;
        for (auto& l : ReadLines(data / "events.jsonl")) log += l + "\n";
        eventLogs.push_back(log);
        std::filesystem::remove_all(data);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(eventLogs[0], eventLogs[1]);
}

TEST(Race, HeadlessStartSceneRunsAndExits) {
    auto data = FreshFolder("frames");
    VornRun run = RunVorn("--headless --frames 10 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frames: 10"), std::string::npos) << run.output;
    std::filesystem::remove_all(data);
}

// The first level teaches: a newcomer (the novice pilot) wins it most of the time, and the
// last level far less often. Fixed seeds, so the figures move only when the game does.
TEST(Race, TheNovicePilotWinsTheFirstLevelMostlyAndTheLastSeldom) {
    auto winsOn = [](int level) {
        int wins = 0;
        for (int seed = 1; seed <= 20; ++seed) {
            auto data = FreshFolder("novice" + std::to_string(level) + "-" + std::to_string(seed));
            SeedSavedInt(data, "Level", level);
            VornRun run = RunVorn("--headless --autoplay=novice --races 1 --frames 40000 --seed " +
                                  std::to_string(seed) + " --data-dir " + data.string());
            EXPECT_EQ(run.exitCode, 0) << run.output;
            wins += ParseSummary(run.output).wins;
            std::filesystem::remove_all(data);
        }
        return wins;
    };
    int first = winsOn(0), last = winsOn(ShippedLevelCount() - 1);
    EXPECT_GE(first, 14) << "of 20 on the first level";
    EXPECT_LE(last, 8) << "of 20 on the last level";
}
