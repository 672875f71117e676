#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
        std::unique_ptr<PrefsStore> store;  // null when the file cannot be used
        std::string error;                  // names the file and why
        bool ok() const { return store != nullptr; }
    };

    // Only a damaged file (SQLite finds no database or a corrupt one, or the schema is
    // not ours) is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" with its -wal/-shm, before
    // anything is written to it, and the store starts empty. A file that cannot be read,
    // written, locked or grown (permissions, read-only, full, I/O, busy) fails the open
    // and is left exactly as it was.
    static OpenResult Open(const std::filesystem::path& file);
    // A store that keeps nothing after the process, holding a copy of `seed` when that
    // file can be read as one of ours (so a run that cannot save still shows progress).
    static std::unique_ptr<PrefsStore> OpenInMemory(const std::filesystem::path& seed = {});

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Setters return true once the value is committed (inside a Transaction: once it is
    // part of it). A file that refuses a write after the open (a full disk, another writer)
    // is left as it was last committed: the store goes on in memory from the values it last
    // had, with that write, and says why once (WriteFailure()).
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

    // All writes between Begin and Commit land together or not at all; destroying an
    // uncommitted transaction rolls it back.
    class Transaction {
    public:
        explicit Transaction(PrefsStore* store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool Commit();

    private:
        PrefsStore* _store;  // none once committed or rolled back, or when joined
        bool _failed = false;
    };
    Transaction Begin() { return Transaction(this); }

    const std::filesystem::path& Path() const { return _path; }
    // False for a store in memory, also once a write to the file failed.
    bool Persistent() const { return _persistent; }
    // Why the file stopped taking writes; empty while it takes them.
    const std::string& WriteFailure() const { return _writeFailure; }
    // Where a damaged file was moved at open; empty when none was.
    const std::filesystem::path& QuarantinedPath() const { return _quarantinedPath; }
    // What was wrong with it.
    const std::string& Damage() const { return _damage; }

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    using Value = std::variant<int, float, std::string>;  // in Kind's order
    struct Write {
        std::string key;
        Value value;
    };

    PrefsStore() = default;
    std::string Prepare(sqlite3_stmt** statement, const char* sql);
    bool Upsert(std::string_view key, const Value& value);
    bool Store(std::string_view key, const Value& value);
    // Leaves the file as last committed and goes on in memory from the values last seen.
    void FallBackToMemory(const std::string& why);
    bool BeginWrites();
    bool CommitWrites();
    void RollBackWrites();
    // Steps the select for key; true when a row of the wanted kind is current.
    bool Find(std::string_view key, Kind kind) const;
    std::string PrepareStatements();
    bool Exec(const char* sql);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::filesystem::path _path;
    std::filesystem::path _quarantinedPath;
    std::string _damage;
    std::string _writeFailure;
    // Every value this run read or wrote, so a store that falls back keeps what it showed.
    mutable std::map<std::string, Value, std::less<>> _seen;
    // The open transaction's writes, replayed in memory when the file refuses them.
    std::vector<Write> _pending;
    bool _inTransaction = false;
    std::string _transactionProblem;  // why one of its writes failed
    bool _persistent = false;
};

}  // namespace Engine
