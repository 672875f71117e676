/*
 * Starts the game with various command lines and checks the exit code together with the text
 * printed. The tests tell the codes apart: 0 for success, 1 for a data folder that cannot be made,
 * 2 for a refused command line and 3 for bad asset data. A table of bad options shares one
 * parameterized test, which also checks that a refusal is brief and leaves no files.
 */
#include "RunVorn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

TEST(CommandLine, UnknownFlagExitsTwoNamingIt) {
    VornRun run = RunVorn("--bogus");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--bogus"), std::string::npos) << run.output;
}

TEST(CommandLine, AnUnknownPilotProfileExitsTwoNamingIt) {
    VornRun run = RunVorn("--headless --autoplay=clumsy --frames 1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("clumsy"), std::string::npos) << run.output;
}

TEST(CommandLine, HelpListsTheFlags) {
    VornRun run = RunVorn("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--assets", "--autoplay"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, StartSceneWithATypoExitsThreeNamingFileAndField) {
    auto assets = FreshFolder("typo");
    std::filesystem::copy(VORN_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    // Replaces the whole start scene in the copy. The field name is misspelt on purpose and must
    // stay so, since the test looks for that spelling in the output.
    std::ofstream(assets / "scenes" / "InitScene.json")
        << R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera", "fieldOfVeiw": 50}]}]})";
    // The data folder is placed inside the copied assets, so one removal at the end clears both.
    VornRun run =
        RunVorn("--headless --frames 5 --assets " + assets.string() + " --data-dir " + (assets / "data").string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("InitScene.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fieldOfVeiw"), std::string::npos) << run.output;
    std::filesystem::remove_all(assets);
}

TEST(CommandLine, ValidateLevelsPassesOnTheShippedLevels) {
    VornRun run = RunVorn("--validate-levels");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("levels: all valid"), std::string::npos) << run.output;
}

namespace {
struct BadCommandLine {
    const char* name;
    std::string args;
    // A part of the message is enough, which is why the seed entries leave out the upper limit.
    std::string expected;
};

// The long seed is above 18446744073709551615, the largest unsigned 64-bit value. The quotes in ''
// pass an empty argument, so the option is present but has no text.
const BadCommandLine kBadCommandLines[] = {
    {"ZeroFrames", "--frames 0", "--frames: expected a whole number of 1 or more"},
    {"FramesNotANumber", "--frames ten", "--frames: expected a whole number of 1 or more"},
    {"ZeroRaces", "--races 0", "--races: expected a whole number of 1 or more"},
    {"NegativeSeed", "--seed=-1", "--seed: expected a whole number from 0"},
    {"SeedBeyondItsRange", "--seed 99999999999999999999", "--seed: expected a whole number from 0"},
    {"EmptyDataDir", "--data-dir ''", "--data-dir: expected a path, not an empty text"},
    {"EmptyAssets", "--assets ''", "--assets: Directory does not exist"},
    {"EmptyRecord", "--headless --record ''", "--record: expected a path, not an empty text"},
    {"EmptyScreenshot", "--screenshot ''", "--screenshot: expected a path, not an empty text"},
    {"EmptyScreenshots", "--screenshots ''", "--screenshots: expected a path, not an empty text"},
    {"EmptyReplay", "--replay ''", "--replay: expected a path, not an empty text"},
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};
}  // namespace

// Refused before anything starts, with exit 2 and a line a person can read (CLI11's own range
// checks print a double's maximum in full, 300 digits).
TEST_P(BadCommandLineTest, ExitsTwoSayingWhatWasExpected) {
    auto data = FreshFolder(std::string("cli-") + GetParam().name);
    // The common options follow the case's own, so EmptyDataDir gives --data-dir twice and the
    // empty one must still be refused. The folder "d" does not exist yet; finding it afterwards
    // would show that the game had begun to write.
    VornRun run = RunVornWithin(30, GetParam().args + " --headless --frames 5 --data-dir " + data.string() + "/d");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().expected), std::string::npos) << run.output;
    EXPECT_LT(run.output.size(), 400u) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data / "d")) << "nothing is written for a refused command line";
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLineTest, ::testing::ValuesIn(kBadCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, DataFolderThatCannotBeMadeExitsOne) {
    auto blocker = FreshFolder("no-data-dir");
    // A regular file cannot hold entries, so creating a folder below it fails whatever permissions
    // the user has.
    std::ofstream(blocker / "file") << "a file where the folder should go";
    VornRun run = RunVornWithin(30, "--headless --frames 5 --data-dir " + (blocker / "file" / "vorn").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find((blocker / "file" / "vorn").string()), std::string::npos) << run.output;
    std::filesystem::remove_all(blocker);
}
