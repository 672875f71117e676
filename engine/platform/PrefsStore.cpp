#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/PrefsStoreInspection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using namespace PrefsStoreInspection;

// The value column has no declared type, so SQLite stores integers, doubles and text as bound,
// without converting them.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

// Why nothing can be written in the file's folder; empty when it can.
std::string FolderProblem(const std::filesystem::path& file) {
    // A bare file name has no parent path and lives in the current folder.
    const auto folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) == 0) {
        return {};
    }
    return fmt::format("cannot write in {}: {}", folder.string(), std::strerror(errno));
}

}  // namespace

PrefsStore::~PrefsStore() {
    // Statements go before their connection: sqlite3_close_v2 keeps a connection alive while any
    // of them remains.
    for (sqlite3_stmt* statement : {_upsert, _select, _delete, _deleteAll}) {
        sqlite3_finalize(statement);
    }
    if (_db) {
        sqlite3_close_v2(_db);
    }
}

std::string PrefsStore::Prepare(sqlite3_stmt** statement, const char* sql) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
        return std::string("cannot prepare statement: ") + sqlite3_errmsg(_db);
    }
    return {};
}

// Needs the prefs table to exist already, because SQLite checks the names in a statement while
// preparing it. Stops at the first problem; empty means all four are ready. The upsert replaces
// kind and value together, so a key first set as an int and then as a string still has one row.
std::string PrefsStore::PrepareStatements() {
    for (auto [statement, sql] : {
             std::pair{&_upsert,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
                       " value = excluded.value"},
             std::pair{&_select, "SELECT kind, value FROM prefs WHERE key = ?1"},
             std::pair{&_delete, "DELETE FROM prefs WHERE key = ?1"},
             std::pair{&_deleteAll, "DELETE FROM prefs"},
         }) {
        if (std::string problem = Prepare(statement, sql); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

bool PrefsStore::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

PrefsStore::OpenResult PrefsStore::Open(const std::filesystem::path& file) {
    using Verdict = Inspection::Verdict;
    const CreatedJournals journals(file);
    std::unique_ptr<PrefsStore> store;
    auto failed = [&](const std::string& problem) {
        store.reset();
        journals.Remove();
        return OpenResult{nullptr, fmt::format("Cannot open preferences file {}: {}", file.string(), problem)};
    };

    if (std::string problem = SpecialFileProblem(file); !problem.empty()) {
        return failed(problem);
    }
    if (std::string problem = PathLengthProblem(file); !problem.empty()) {
        return failed(problem);
    }
    Inspection seen = Inspect(file);
    std::filesystem::path quarantined;
    std::string damage;
    if (seen.verdict == Verdict::Damaged) {
        std::string problem;
        quarantined = Quarantine(file, seen, problem);
        if (quarantined.empty()) {
            return failed(problem);
        }
        damage = seen.problem;
        seen = {};
    }
    const std::string unwritableFolder = FolderProblem(file);
    if (seen.verdict == Verdict::Unusable) {
        // A WAL file cannot even be read without room for its -shm beside it.
        return failed(unwritableFolder.empty() ? seen.problem : unwritableFolder + " (" + seen.problem + ")");
    }

    // SQLite's own words for these are "unable to open database file".
    std::error_code error;
    if (std::filesystem::is_symlink(file, error) && !std::filesystem::exists(file, error)) {
        const std::string target = std::filesystem::read_symlink(file, error).string();
        std::error_code resolving;
        (void)std::filesystem::canonical(file, resolving);
        return failed(
            "it is a symbolic link to " + target +
            (resolving == std::errc::too_many_symbolic_link_levels ? ", a loop of links" : ", which does not exist"));
    }
    if (!std::filesystem::exists(file, error) && !unwritableFolder.empty()) {
        return failed(unwritableFolder);
    }
    store.reset(new PrefsStore());
    store->_path = file;
    store->_persistent = true;
    store->_quarantinedPath = quarantined;
    store->_damage = damage;
    sqlite3*& db = store->_db;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return failed(Describe(db, rc));
    }
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) {
        return failed("the file is read-only");
    }
    std::vector<std::string> rows;
    // Switching needs the file to itself for a moment, and SQLite does not wait for that
    // (its busy handler is skipped where waiting could deadlock): a game starting beside
    // another retries for as long as the busy timeout.
    rc = Query(db, "PRAGMA journal_mode=WAL", rows);
    for (int tries = 0; (rc & 0xff) == SQLITE_BUSY && tries < 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        rc = Query(db, "PRAGMA journal_mode=WAL", rows);
    }
    if (rc != SQLITE_OK) {
        return failed("cannot switch to the WAL journal: " + Describe(db, rc));
    }
    if (rows.empty() || rows[0] != "wal") {
        return failed("cannot switch to the WAL journal");
    }
    if ((rc = Query(db, "PRAGMA synchronous=NORMAL", rows)) != SQLITE_OK) {
        return failed("cannot set synchronous mode: " + Describe(db, rc));
    }
    // Another instance may be making the same new file: whoever comes second finds the
    // table there and adds nothing.
    if (seen.verdict != Verdict::Ours) {
        const std::string create = std::string("BEGIN IMMEDIATE; ") + CreateTable +
                                   "; PRAGMA user_version=" + std::to_string(SchemaVersion) + "; COMMIT;";
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            const std::string problem = "cannot create the schema: " + Describe(db, rc);
            store->Exec("ROLLBACK");
            return failed(problem);
        }
    }
    if (std::string problem = store->PrepareStatements(); !problem.empty()) {
        return failed(problem);
    }
    return {std::move(store), {}};
}

// Same statements as a store on disk, but the data lives only as long as the connection. A seed
// file is copied in, and changes do not go back to it. Returns null when the database or its
// schema cannot be set up.
std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory(const std::filesystem::path& seed) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->_path = ":memory:";
    if (sqlite3_open_v2(":memory:", &store->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    if (!seed.empty() && CopyInto(store->_db, seed)) {
        const auto verdict = InspectOpen(store->_db).verdict;
        // A copy with any other verdict is discarded along with its connection, and an empty
        // database takes its place.
        if (verdict != Inspection::Verdict::Ours && verdict != Inspection::Verdict::Unfinished) {
            sqlite3_close_v2(store->_db);
            store->_db = nullptr;
            sqlite3_open_v2(":memory:", &store->_db, SQLITE_OPEN_READWRITE, nullptr);
        }
    }
    // Does nothing to a seeded database that already has the table.
    if (!store->Exec(CreateTable) || !store->PrepareStatements().empty()) {
        return nullptr;
    }
    return store;
}

PrefsStore::Transaction::Transaction(PrefsStore* store) : _store(store) {
    // Inside another transaction this one simply joins it.
    if (_store && (_store->_inTransaction || !_store->BeginWrites())) {
        _failed = !_store->_inTransaction;
        _store = nullptr;
    }
}

PrefsStore::Transaction::~Transaction() {
    if (_store) {
        _store->RollBackWrites();
    }
}

bool PrefsStore::Transaction::Commit() {
    if (!_store) {
        return !_failed;
    }
    return std::exchange(_store, nullptr)->CommitWrites();
}

bool PrefsStore::BeginWrites() {
    if (!Exec("BEGIN IMMEDIATE")) {
        if (!_persistent) {
            Log::Error("Preferences: cannot start a transaction on {}: {}", _path.string(), sqlite3_errmsg(_db));
            return false;
        }
        FallBackToMemory(std::string("cannot start a transaction: ") + sqlite3_errmsg(_db));
        if (!Exec("BEGIN IMMEDIATE")) {
            return false;
        }
    }
    _inTransaction = true;
    _transactionProblem.clear();
    _pending.clear();
    return true;
}

void PrefsStore::RollBackWrites() {
    Exec("ROLLBACK");
    _inTransaction = false;
    _pending.clear();
}

bool PrefsStore::CommitWrites() {
    _inTransaction = false;
    std::vector<Write> writes = std::exchange(_pending, {});
    std::string problem;
    if (!_transactionProblem.empty()) {
        problem = _transactionProblem;
    } else if (!Exec("COMMIT")) {
        problem = std::string("cannot commit: ") + sqlite3_errmsg(_db);
    } else {
        for (Write& write : writes) {
            _seen[write.key] = std::move(write.value);
        }
        BrowserStorage::Flush();
        return true;
    }
    Exec("ROLLBACK");
    if (!_persistent) {
        Log::Error("Preferences: cannot commit to {}: {}", _path.string(), problem);
        return false;
    }
    FallBackToMemory(problem);
    if (!Exec("BEGIN")) {
        return false;
    }
    bool stored = true;
    for (const Write& write : writes) {
        stored = Store(write.key, write.value) && stored;
    }
    if (!stored || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    for (Write& write : writes) {
        _seen[write.key] = std::move(write.value);
    }
    return true;
}

void PrefsStore::FallBackToMemory(const std::string& why) {
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(memory);
        return;
    }
    // What the file last committed, then over it every value this run has seen.
    if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", _db, "main")) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    for (sqlite3_stmt** statement : {&_upsert, &_select, &_delete, &_deleteAll}) {
        sqlite3_finalize(std::exchange(*statement, nullptr));
    }
    sqlite3_close_v2(std::exchange(_db, memory));
    _persistent = false;
    _writeFailure = why;
    Log::Error(
        "Preferences file {} stopped taking writes ({}); playing on without it, progress will not be kept "
        "this run",
        _path.string(), why);
    if (!Exec(CreateTable) || !PrepareStatements().empty()) {
        return;
    }
    const auto seen = _seen;
    for (const auto& [key, value] : seen) {
        Store(key, value);
    }
}

bool PrefsStore::Store(std::string_view key, const Value& value) {
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(value.index()));
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        // float -> double is exact, so the single-precision value reads back bit for bit.
        sqlite3_bind_double(_upsert, 3, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(_upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    return rc == SQLITE_DONE;
}

bool PrefsStore::Upsert(std::string_view key, const Value& value) {
    if (_inTransaction) {
        _pending.push_back({std::string(key), value});
        if (_transactionProblem.empty() && !Store(key, value)) {
            _transactionProblem = sqlite3_errmsg(_db);
        }
        return true;
    }
    if (!Store(key, value)) {
        if (!_persistent) {
            Log::Error("Preferences: cannot write '{}' to {}: {}", key, _path.string(), sqlite3_errmsg(_db));
            return false;
        }
        FallBackToMemory(sqlite3_errmsg(_db));
        if (!Store(key, value)) {
            return false;
        }
    }
    _seen.insert_or_assign(std::string(key), value);
    BrowserStorage::Flush();
    return true;
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Upsert(key, value); }

bool PrefsStore::SetFloat(std::string_view key, float value) { return Upsert(key, value); }

bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Upsert(key, std::string(value)); }

// On true the statement still stands on the found row, so the caller can read column 1 and must
// reset it afterwards. A key stored under another kind counts as not found.
bool PrefsStore::Find(std::string_view key, Kind kind) const {
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(_select) == SQLITE_ROW && sqlite3_column_int(_select, 0) == static_cast<int>(kind);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    if (!Find(key, Kind::Int)) {
        sqlite3_reset(_select);
        return defaultValue;
    }
    // A value planted wider than an int is held at the nearer end, not cut to its low bits.
    const sqlite3_int64 stored = sqlite3_column_int64(_select, 1);
    sqlite3_reset(_select);
    const int value = static_cast<int>(std::clamp<sqlite3_int64>(stored, INT_MIN, INT_MAX));
    _seen.insert_or_assign(std::string(key), value);
    return value;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!Find(key, Kind::Float)) {
        sqlite3_reset(_select);
        return defaultValue;
    }
    const auto value = static_cast<float>(sqlite3_column_double(_select, 1));
    sqlite3_reset(_select);
    _seen.insert_or_assign(std::string(key), value);
    return value;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!Find(key, Kind::String)) {
        sqlite3_reset(_select);
        return std::string(defaultValue);
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(_select, 1));
    std::string value(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_select, 1)));
    sqlite3_reset(_select);
    _seen.insert_or_assign(std::string(key), value);
    return value;
}

// Ignores the kind, so it can be true for a key on which GetInt returns its default.
bool PrefsStore::HasKey(std::string_view key) const {
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(_select) == SQLITE_ROW;
    sqlite3_reset(_select);
    return found;
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (auto it = _seen.find(key); it != _seen.end()) {
        _seen.erase(it);
    }
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        Log::Error("Preferences: cannot delete '{}' from {}: {}", key, _path.string(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_delete);
    BrowserStorage::Flush();
}

void PrefsStore::DeleteAll() {
    _seen.clear();
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) {
        Log::Error("Preferences: cannot clear {}: {}", _path.string(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_deleteAll);
    BrowserStorage::Flush();
}

}  // namespace Engine
