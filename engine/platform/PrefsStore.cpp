/*
 * Keeps typed preferences in a SQLite table, one row per key with its kind beside the value. Open
 * inspects the file, sets a damaged one aside, switches to the WAL journal, creates the schema if
 * needed and prepares four statements. All later reads and writes share those statements, so each
 * method must reset the one it used before it returns. Open reports failure as text, while later
 * write errors are logged. Transaction groups writes and undoes them unless Commit is reached.
 */
#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStoreInspection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
    // Every failure after this point leaves through here. The store is reset first so that its
    // connection is closed before the journals are removed. Callers build the problem text
    // beforehand, since Describe needs the handle that the reset closes.
    auto failed = [&](const std::string& problem) {
        store.reset();
        journals.Remove();
        return OpenResult{nullptr, fmt::format("Cannot open preferences file {}: {}", file.string(), problem)};
    };

    Inspection seen = Inspect(file);
    std::filesystem::path quarantined;
    std::string damage;
    if (seen.verdict == Verdict::Damaged) {
        std::string problem;
        // An empty path means the file could not be set aside, with the reason in problem. On
        // success the old verdict is dropped, so the steps below do not act on it, while the
        // damage text is kept for the store.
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
    // exists() follows links, so a link without a reachable target is caught here. canonical() is
    // called just for its error code, which tells a loop from a missing target.
    if (std::filesystem::is_symlink(file, error) && !std::filesystem::exists(file, error)) {
        const std::string target = std::filesystem::read_symlink(file, error).string();
        std::error_code resolving;
        (void)std::filesystem::canonical(file, resolving);
        return failed(
            "it is a symbolic link to " + target +
            (resolving == std::errc::too_many_symbolic_link_levels ? ", a loop of links" : ", which does not exist"));
    }
    // Only a file still to be created is refused here; an existing one goes on to the open below.
    if (!std::filesystem::exists(file, error) && !unwritableFolder.empty()) {
        return failed(unwritableFolder);
    }
    store.reset(new PrefsStore());
    store->_path = file;
    store->_persistent = true;
    store->_quarantinedPath = quarantined;
    store->_damage = damage;
    // A reference into the store, so it must not be used once failed() has reset the store.
    sqlite3*& db = store->_db;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails; it carries the error text, and
    // the store's destructor closes it.
    if (rc != SQLITE_OK) {
        return failed(Describe(db, rc));
    }
    sqlite3_busy_timeout(db, 2000);
    // Asking for read and write is no guarantee: SQLite falls back to read-only access on a
    // write-protected file and still reports success.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return failed("the file is read-only");
    }
    std::vector<std::string> rows;
    // Switching needs the file to itself for a moment, and SQLite does not wait for that
    // (its busy handler is skipped where waiting could deadlock): a game starting beside
    // another retries for as long as the busy timeout.
    rc = Query(db, "PRAGMA journal_mode=WAL", rows);
    // The mask strips extended codes: SQLITE_BUSY_RECOVERY, 261, becomes 5, SQLITE_BUSY. 200 tries
    // of 10 ms add up to the 2000 ms busy timeout.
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
        // One transaction makes the table and its version number appear together or not at all.
        // IMMEDIATE takes the write lock at the start, where the busy timeout can wait for it.
        const std::string create = std::string("BEGIN IMMEDIATE; ") + CreateTable +
                                   "; PRAGMA user_version=" + std::to_string(SchemaVersion) + "; COMMIT;";
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            // The text is taken before the rollback, which would replace the connection's last
            // error. sqlite3_exec stops at the failing statement and can leave the transaction
            // open.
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
    if (_store && (!sqlite3_get_autocommit(_store->_db) || !_store->Exec("BEGIN IMMEDIATE"))) {
        // Autocommit is off inside a transaction, so finding it on here means that BEGIN itself
        // failed.
        if (sqlite3_get_autocommit(_store->_db)) {
            Log::Error("Preferences: cannot start a transaction on {}: {}", _store->_path.string(),
                       sqlite3_errmsg(_store->_db));
            _failed = true;
        }
        // A joined transaction thus does nothing in its destructor, and its Commit returns true
        // without writing; the outer one decides what is kept.
        _store = nullptr;
    }
}

// Reached with a store only when Commit was never called, for example on an early return.
PrefsStore::Transaction::~Transaction() {
    if (_store) {
        _store->Exec("ROLLBACK");
    }
}

bool PrefsStore::Transaction::Commit() {
    if (!_store) {
        return !_failed;
    }
    // Cleared before the attempt, so the destructor does not roll back a second time whatever the
    // outcome.
    PrefsStore* store = std::exchange(_store, nullptr);
    if (store->Exec("COMMIT")) {
        return true;
    }
    Log::Error("Preferences: cannot commit to {}: {}", store->_path.string(), sqlite3_errmsg(store->_db));
    // A failed COMMIT can leave the transaction open, and later writes would silently join it.
    // Logging comes first because this call changes the error message.
    store->Exec("ROLLBACK");
    return false;
}

// The kind decides how value is read: it must point to an int, a float or a std::string_view
// respectively.
bool PrefsStore::Upsert(std::string_view key, Kind kind, const void* value) {
    // SQLite refuses to bind to a statement that has been stepped but not reset.
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int: sqlite3_bind_int(_upsert, 3, *static_cast<const int*>(value)); break;
        case Kind::Float:
            // float -> double is exact, so the single-precision value reads back bit for bit.
            sqlite3_bind_double(_upsert, 3, *static_cast<const float*>(value));
            break;
        case Kind::String: {
            const auto* text = static_cast<const std::string_view*>(value);
            sqlite3_bind_text(_upsert, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            break;
        }
    }
    const int rc = sqlite3_step(_upsert);
    // Ends the statement and its hold on the database on failure too; rc already keeps the
    // outcome.
    sqlite3_reset(_upsert);
    if (rc != SQLITE_DONE) {
        Log::Error("Preferences: cannot write '{}' to {}: {}", key, _path.string(), sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Upsert(key, Kind::Int, &value); }

bool PrefsStore::SetFloat(std::string_view key, float value) { return Upsert(key, Kind::Float, &value); }

bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Upsert(key, Kind::String, &value); }

// On true the statement still stands on the found row, so the caller can read column 1 and must
// reset it afterwards. A key stored under another kind counts as not found.
bool PrefsStore::Find(std::string_view key, Kind kind) const {
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(_select) == SQLITE_ROW && sqlite3_column_int(_select, 0) == static_cast<int>(kind);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    // A key saved with SetFloat gives the default here; values are not converted between kinds.
    // The column is read before the reset, which ends access to the row.
    const int value = Find(key, Kind::Int) ? sqlite3_column_int(_select, 1) : defaultValue;
    sqlite3_reset(_select);
    return value;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float value = Find(key, Kind::Float) ? static_cast<float>(sqlite3_column_double(_select, 1)) : defaultValue;
    sqlite3_reset(_select);
    return value;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value(defaultValue);
    if (Find(key, Kind::String)) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(_select, 1));
        // The length is taken from SQLite, so text with zero bytes inside comes back whole. An
        // empty value may yield a null pointer, replaced by "" with length 0.
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_select, 1)));
    }
    sqlite3_reset(_select);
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
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there also ends in SQLITE_DONE and logs nothing.
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        Log::Error("Preferences: cannot delete '{}' from {}: {}", key, _path.string(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_delete);
}

void PrefsStore::DeleteAll() {
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) {
        Log::Error("Preferences: cannot clear {}: {}", _path.string(), sqlite3_errmsg(_db));
    }
    // Leaves the statement ready for the next call, which steps it without a reset of its own.
    sqlite3_reset(_deleteAll);
}

}  // namespace Engine
