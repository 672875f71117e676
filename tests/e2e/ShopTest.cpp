// The shop's saves and data through the real game: a save from before the shop, replays
// whatever is worn, and a broken item file.
#include "RunVorn.h"
#include "SavedRace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWearing = "hat-top,outfit-white,trail-comet";

std::string HashIn(const std::string& output) {
    static const std::regex line(R"(replay hash: ([0-9a-f]{16}))");
    std::smatch m;
    return std::regex_search(output, m, line) ? m[1].str() : "";
}

std::optional<std::string> ReadSavedText(const fs::path& dataDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

void SeedSavedText(const fs::path& dataDir, const std::string& key, const std::string& value) {
    SeedSavedInt(dataDir, key, 0);  // makes the table
    sqlite3* db = nullptr;
    sqlite3_open((dataDir / "prefs.sqlite").c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, 2, ?2)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

struct Shop : ::testing::Test {
    void SetUp() override { folder = FreshFolder("shop"); }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(Shop, ASaveFromBeforeTheShopLoadsAndKeepsItsMoney) {
    const fs::path data = folder / "old-save";
    fs::create_directories(data);
    SeedSavedInt(data, "Money", 5400);
    SeedSavedInt(data, "Level", 2);
    VornRun run = RunVornWithin(120, "--headless --frames 120 --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSavedInt(data, "Money"), 5400);
    EXPECT_EQ(ReadSavedInt(data, "Level"), 2);
    EXPECT_EQ(ReadSavedText(data, "OwnedCosmetics"), std::nullopt) << "nothing is written until something is bought";
}

// Cosmetics are drawn only: a race recorded wearing nothing replays to the same hashes with
// items of every kind worn, and a race recorded wearing them is the same race.
TEST_F(Shop, ReplaysKeepTheirHashesWhateverIsWorn) {
    const fs::path plain = folder / "plain.replay";
    VornRun recorded = RunVornWithin(300, "--headless --autoplay --races 1 --seed 3 --record " + plain.string() +
                                              " --data-dir " + (folder / "recorded").string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_FALSE(HashIn(recorded.output).empty()) << recorded.output;

    auto lines = ReadLines(plain);
    auto nickname =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("nickname ", 0) == 0; });
    ASSERT_NE(nickname, lines.end());
    lines.insert(nickname + 1, std::string("wearing ") + kWearing);
    const fs::path worn = folder / "worn.replay";
    {
        std::ofstream out(worn);
        for (const auto& l : lines) out << l << '\n';
    }
    const fs::path replayed = folder / "replayed";
    VornRun replay = RunVornWithin(300, "--replay " + worn.string() + " --data-dir " + replayed.string());
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("(matches the recording)"), std::string::npos) << replay.output;
    EXPECT_EQ(HashIn(replay.output), HashIn(recorded.output));
    EXPECT_EQ(ReadSavedText(replayed, "WornCosmetics"), kWearing) << "the replay wore the items";

    const fs::path dressed = folder / "dressed";
    fs::create_directories(dressed);
    SeedSavedText(dressed, "OwnedCosmetics", kWearing);
    SeedSavedText(dressed, "WornCosmetics", kWearing);
    const fs::path dressedFile = folder / "dressed.replay";
    VornRun dressedRun = RunVornWithin(300, "--headless --autoplay --races 1 --seed 3 --record " +
                                                dressedFile.string() + " --data-dir " + dressed.string());
    ASSERT_EQ(dressedRun.exitCode, 0) << dressedRun.output;
    EXPECT_EQ(HashIn(dressedRun.output), HashIn(recorded.output));
    EXPECT_EQ(ReadLines(dressedFile), ReadLines(worn)) << "the same race, frame by frame, saying what was worn";
}

TEST_F(Shop, ABrokenItemFileStopsTheStartNamingTheFileAndField) {
    fs::copy(VORN_SOURCE_DIR "/assets", folder / "assets", fs::copy_options::recursive);
    const fs::path file = folder / "assets/resources/Cosmetics.json";
    nlohmann::json items;
    std::ifstream(file) >> items;
    items["items"][4]["price"] = -5;
    std::ofstream(file) << items.dump(1);
    VornRun run = RunVornWithin(60, "--headless --frames 5 --assets " + (folder / "assets").string() + " --data-dir " +
                                        (folder / "data").string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(
        run.output.find("assets/resources/Cosmetics.json: /items/4/price: expected a price of 1 to 1000000 coins"),
        std::string::npos)
        << run.output;
}

}  // namespace
