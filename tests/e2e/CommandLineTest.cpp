#include "RunVorn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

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
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "InitScene.json")
        << R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera", "fieldOfVeiw": 50}]}]})";
    VornRun run = RunVorn("--headless --frames 5 --assets " + assets.string() + " --data-dir " +
                          (assets / "data").string());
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
