/*
 * Lets a test prepare and inspect a game's saved state from outside the process: integer rows in
 * prefs.sqlite, text files, and the counts that a run prints at its end. Every helper opens and
 * closes what it uses, so calls share no state. A number stored by SeedSavedInt can be read back
 * by ReadSavedInt with the same folder and key.
 */
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// Reads and seeds the real preferences file the game writes.
inline std::optional<long long> ReadSavedInt(const std::filesystem::path& dataDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> value;
    // Read-only mode never creates the file, so a missing database, a missing table and an absent
    // key all come back as nullopt.
    if (sqlite3_open_v2((dataDir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int64(st, 0);
        }
        // Also reached when the prepare failed; finalizing a null statement is a no-op.
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return value;
}

inline void SeedSavedInt(const std::filesystem::path& dataDir, const std::string& key, long long value) {
    sqlite3* db = nullptr;
    sqlite3_open((dataDir / "prefs.sqlite").c_str(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // The key is the primary key, so seeding it twice replaces the row instead of failing.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, 0, ?2)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, value);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct RaceSummary {
    // -1 means that no summary was found, which keeps it apart from a run that counted 0 races.
    int races = -1, wins = -1;
    long frames = -1;
};

// The closing line of a headless run: "races: N, wins: W, frames: F, seconds: S".
inline RaceSummary ParseSummary(const std::string& output) {
    RaceSummary s;
    std::smatch m;
    static const std::regex line(R"(races: (\d+), wins: (\d+), frames: (\d+), seconds: [0-9.]+)");
    // The first match anywhere in the output counts: "races: 3, wins: 1, frames: 5400, seconds:
    // 90.0" gives 3, 1 and 5400.
    if (std::regex_search(output, m, line)) {
        s.races = std::stoi(m[1]);
        s.wins = std::stoi(m[2]);
        s.frames = std::stol(m[3]);
    }
    return s;
}
