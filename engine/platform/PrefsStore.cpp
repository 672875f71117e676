#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

constexpr int SchemaVersion = 1;

enum class Connect { Ok, Damaged, Failed };

// Conditions that say nothing about the file itself: never quarantine for these.
bool IsTransient(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_FULL || primary == SQLITE_INTERRUPT;
}

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix)
{
    return std::filesystem::path(path.string() + suffix);
}

// SQLite deletes the -wal and -shm of a file it rejects as "not a database", so
// catch such files before SQLite sees them and the journals can still be kept.
bool HasForeignHeader(const std::filesystem::path& file)
{
    static constexpr char Magic[] = "SQLite format 3";  // with its NUL: 16 bytes
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) {
        return false;  // missing or empty: SQLite makes a new database
    }
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (!stream) {
        return false;  // let SQLite report why
    }
    char header[sizeof Magic] = {};
    const size_t read = std::fread(header, 1, sizeof header, stream);
    std::fclose(stream);
    return read != sizeof header || std::memcmp(header, Magic, sizeof Magic) != 0;
}

struct Step {
    Connect status = Connect::Ok;
    std::string problem;
};

Step Fail(sqlite3* db, int rc, const std::string& what)
{
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return {IsTransient(rc) ? Connect::Failed : Connect::Damaged, message};
}

// Runs a pragma or query and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Step CheckAndPrepareSchema(sqlite3* db)
{
    std::vector<std::string> rows;
    int rc = Query(db, "PRAGMA journal_mode=WAL", rows);
    if (rc != SQLITE_OK) {
        return Fail(db, rc, "cannot read the file");
    }
    if (rows.empty() || rows[0] != "wal") {
        return {Connect::Failed, "cannot switch to the WAL journal"};
    }
    rows.clear();
    if ((rc = Query(db, "PRAGMA synchronous=NORMAL", rows)) != SQLITE_OK) {
        return Fail(db, rc, "cannot set synchronous mode");
    }
    rows.clear();
    if ((rc = Query(db, "PRAGMA integrity_check", rows)) != SQLITE_OK) {
        return Fail(db, rc, "integrity check failed");
    }
    if (rows.size() != 1 || rows[0] != "ok") {
        return {Connect::Damaged, "integrity check failed: " + (rows.empty() ? "" : rows[0])};
    }

    rows.clear();
    if ((rc = Query(db, "PRAGMA user_version", rows)) != SQLITE_OK) {
        return Fail(db, rc, "cannot read the schema version");
    }
    const int version = rows.empty() ? 0 : std::stoi(rows[0]);
    rows.clear();
    if ((rc = Query(db, "SELECT name FROM sqlite_schema", rows)) != SQLITE_OK) {
        return Fail(db, rc, "cannot read the schema");
    }

    if (version == 0 && rows.empty()) {
        const char* create =
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA user_version=1;";
        rc = sqlite3_exec(db, create, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? Step{} : Fail(db, rc, "cannot create the schema");
    }
    if (version != SchemaVersion) {
        return {Connect::Damaged, "unexpected schema version " + std::to_string(version)};
    }
    rows.clear();
    if ((rc = Query(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", rows)) !=
        SQLITE_OK) {
        return Fail(db, rc, "cannot read the schema");
    }
    if (rows != std::vector<std::string>{"key", "kind", "value"}) {
        return {Connect::Damaged, "unexpected schema"};
    }
    return {};
}

}  // namespace

PrefsStore::~PrefsStore()
{
    for (sqlite3_stmt* statement : {_upsert, _select, _delete, _deleteAll}) {
        sqlite3_finalize(statement);
    }
    if (_db) {
        sqlite3_close_v2(_db);
    }
}

std::string PrefsStore::Prepare(sqlite3_stmt** statement, const char* sql)
{
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK) {
        return std::string("cannot prepare statement: ") + sqlite3_errmsg(_db);
    }
    return {};
}

PrefsStore::OpenResult PrefsStore::Open(const std::filesystem::path& file)
{
    auto connect = [&file](std::unique_ptr<PrefsStore>& store) -> Step {
        store.reset(new PrefsStore());
        store->_path = file;
        const bool existed = std::filesystem::exists(file);
        if (HasForeignHeader(file)) {
            return {Connect::Damaged, "not an SQLite database"};
        }
        const int rc = sqlite3_open_v2(file.c_str(), &store->_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            Step step = Fail(store->_db, rc, "cannot open");
            if (!existed) {
                step.status = Connect::Failed;
            }
            return step;
        }
        sqlite3_busy_timeout(store->_db, 2000);
        Step step = CheckAndPrepareSchema(store->_db);
        if (step.status != Connect::Ok) {
            return step;
        }
        for (auto [statement, sql] : {
                 std::pair{&store->_upsert,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
                           " value = excluded.value"},
                 std::pair{&store->_select, "SELECT kind, value FROM prefs WHERE key = ?1"},
                 std::pair{&store->_delete, "DELETE FROM prefs WHERE key = ?1"},
                 std::pair{&store->_deleteAll, "DELETE FROM prefs"},
             }) {
            if (std::string problem = store->Prepare(statement, sql); !problem.empty()) {
                return {Connect::Failed, problem};
            }
        }
        return {};
    };

    std::unique_ptr<PrefsStore> store;
    Step step = connect(store);
    std::filesystem::path quarantined;
    if (step.status == Connect::Damaged) {
        store.reset();
        const std::string base = file.string() + ".corrupt-" + Timestamp();
        quarantined = base;
        for (int n = 2; std::filesystem::exists(quarantined); ++n) {
            quarantined = base + "-" + std::to_string(n);
        }
        std::error_code error;
        std::filesystem::rename(file, quarantined, error);
        if (error) {
            return {nullptr, fmt::format("Preferences file {} is damaged ({}) and cannot be "
                                         "moved aside: {}",
                                         file.string(), step.problem, error.message())};
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            if (std::filesystem::exists(WithSuffix(file, suffix))) {
                std::filesystem::rename(WithSuffix(file, suffix),
                                        WithSuffix(quarantined, suffix), error);
            }
        }
        Log::Error("Preferences file {} is damaged ({}); moved it to {} and starting with "
                      "empty preferences",
                      file.string(), step.problem, quarantined.string());
        step = connect(store);
    }
    if (step.status != Connect::Ok) {
        return {nullptr, fmt::format("Cannot open preferences file {}: {}", file.string(),
                                     step.problem)};
    }
    store->_quarantinedPath = quarantined;
    return {std::move(store), {}};
}

bool PrefsStore::Upsert(std::string_view key, Kind kind, const void* value)
{
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(kind));
    switch (kind) {
    case Kind::Int:
        sqlite3_bind_int(_upsert, 3, *static_cast<const int*>(value));
        break;
    case Kind::Float:
        // float -> double is exact, so the single-precision value reads back bit for bit.
        sqlite3_bind_double(_upsert, 3, *static_cast<const float*>(value));
        break;
    case Kind::String: {
        const auto* text = static_cast<const std::string_view*>(value);
        sqlite3_bind_text(_upsert, 3, text->data(), static_cast<int>(text->size()),
                          SQLITE_TRANSIENT);
        break;
    }
    }
    const int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    if (rc != SQLITE_DONE) {
        Log::Error("Preferences: cannot write '{}' to {}: {}", key, _path.string(),
                      sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool PrefsStore::SetInt(std::string_view key, int value)
{
    return Upsert(key, Kind::Int, &value);
}

bool PrefsStore::SetFloat(std::string_view key, float value)
{
    return Upsert(key, Kind::Float, &value);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value)
{
    return Upsert(key, Kind::String, &value);
}

bool PrefsStore::Find(std::string_view key, Kind kind) const
{
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(_select) == SQLITE_ROW &&
           sqlite3_column_int(_select, 0) == static_cast<int>(kind);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const
{
    const int value = Find(key, Kind::Int) ? sqlite3_column_int(_select, 1) : defaultValue;
    sqlite3_reset(_select);
    return value;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float value = Find(key, Kind::Float)
                            ? static_cast<float>(sqlite3_column_double(_select, 1))
                            : defaultValue;
    sqlite3_reset(_select);
    return value;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::string value(defaultValue);
    if (Find(key, Kind::String)) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(_select, 1));
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_select, 1)));
    }
    sqlite3_reset(_select);
    return value;
}

bool PrefsStore::HasKey(std::string_view key) const
{
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(_select) == SQLITE_ROW;
    sqlite3_reset(_select);
    return found;
}

void PrefsStore::DeleteKey(std::string_view key)
{
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        Log::Error("Preferences: cannot delete '{}' from {}: {}", key, _path.string(),
                      sqlite3_errmsg(_db));
    }
    sqlite3_reset(_delete);
}

void PrefsStore::DeleteAll()
{
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) {
        Log::Error("Preferences: cannot clear {}: {}", _path.string(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_deleteAll);
}

}  // namespace Engine
