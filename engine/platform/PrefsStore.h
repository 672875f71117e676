#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Persistent int / float / text values under text keys, one SQLite file.
// Every write is its own committed transaction (WAL, synchronous=NORMAL), so a
// killed process keeps everything a setter acknowledged. A value remembers its
// kind: reading it as another kind yields the caller's default.
class PrefsStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    struct OpenResult {
        std::unique_ptr<PrefsStore> store;  // null only when even a fresh file failed
        std::string error;
        bool ok() const { return store != nullptr; }
    };

    // A damaged file (not a database, failing integrity_check, foreign schema) is
    // renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" with its -wal/-shm, and the
    // store starts empty. A file locked by another process is left alone.
    static OpenResult Open(const std::filesystem::path& file);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Setters return true once the value is committed.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are already durable; kept for callers that expect an explicit flush.
    void Save() {}

    const std::filesystem::path& Path() const { return _path; }
    // Where a damaged file was moved at open; empty when none was.
    const std::filesystem::path& QuarantinedPath() const { return _quarantinedPath; }

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };

    PrefsStore() = default;
    std::string Prepare(sqlite3_stmt** statement, const char* sql);
    bool Upsert(std::string_view key, Kind kind, const void* value);
    // Steps the select for key; true when a row of the wanted kind is current.
    bool Find(std::string_view key, Kind kind) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::filesystem::path _path;
    std::filesystem::path _quarantinedPath;
};

}  // namespace Engine
