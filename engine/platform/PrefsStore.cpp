#include "engine/platform/PrefsStore.h"

#include <sqlite3.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr int SchemaVersion = 1;
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

// Only these say the file itself is broken; every other failure (permissions, read-only,
// full, I/O, busy, locked) is the machine's, and the file must stay where it is.
bool IsDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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

std::optional<std::string> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SQLite deletes the -wal and -shm of a file it rejects as "not a database", so
// catch such files before SQLite sees them and the journals can still be kept.
bool HasForeignHeader(const std::filesystem::path& file)
{
    static constexpr char Magic[] = "SQLite format 3";  // with its NUL: 16 bytes
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (!stream) {
        return false;  // let SQLite report why
    }
    char header[sizeof Magic] = {};
    const size_t read = std::fread(header, 1, sizeof header, stream);
    std::fclose(stream);
    return read != sizeof header || std::memcmp(header, Magic, sizeof Magic) != 0;
}

// SQLite's message, with the system's reason when there is one ("unable to open
// database file" alone does not say that the disk is read-only or full).
std::string Describe(sqlite3* db, int rc)
{
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0) {
        message += std::string(" (") + std::strerror(error) + ")";
    }
    return message;
}

// Runs a pragma or query and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows)
{
    rows.clear();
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

struct Inspection {
    enum class Verdict {
        New,       // no file, an empty one, or a database with nothing in it yet
        Ours,      // our schema at our version
        Unfinished,  // our table, but the version was never set
        Damaged,
        Unusable,  // could not be read; says nothing about the file
    };
    Inspection() = default;
    Inspection(Verdict found, std::string why) : verdict(found), problem(std::move(why)) {}

    Verdict verdict = Verdict::New;
    std::string problem;
    // The -shm as it was: even a read-only connection rebuilds it.
    std::optional<std::string> sharedMemory;
};

Inspection Unusable(sqlite3* db, int rc, const std::string& what)
{
    return {IsDamage(rc) ? Inspection::Verdict::Damaged : Inspection::Verdict::Unusable,
            what + ": " + Describe(db, rc)};
}

// Reads the file without writing to it, so a damaged one can be kept as it was.
Inspection InspectOpen(sqlite3* db)
{
    using Verdict = Inspection::Verdict;
    std::vector<std::string> rows;
    int rc = Query(db, "PRAGMA integrity_check", rows);
    if (rc != SQLITE_OK) {
        return Unusable(db, rc, "cannot read the file");
    }
    if (rows.size() != 1 || rows[0] != "ok") {
        return {Verdict::Damaged, "integrity check failed: " + (rows.empty() ? "" : rows[0])};
    }
    if ((rc = Query(db, "PRAGMA user_version", rows)) != SQLITE_OK) {
        return Unusable(db, rc, "cannot read the schema version");
    }
    const long long version = rows.empty() ? 0 : std::stoll(rows[0]);
    if ((rc = Query(db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY name", rows)) !=
        SQLITE_OK) {
        return Unusable(db, rc, "cannot read the schema");
    }
    if (rows.empty() && version == 0) {
        return {Verdict::New, {}};
    }
    if (rows != std::vector<std::string>{"table prefs"}) {
        return {Verdict::Damaged, "unexpected schema"};
    }
    if (version != 0 && version != SchemaVersion) {
        return {Verdict::Damaged, "unexpected schema version " + std::to_string(version)};
    }
    // A view, a table without our key or with rowids would take writes differently.
    if ((rc = Query(db,
                    "SELECT name || ':' || type || ':' || \"notnull\" || ':' || pk"
                    " FROM pragma_table_info('prefs') ORDER BY cid",
                    rows)) != SQLITE_OK) {
        return Unusable(db, rc, "cannot read the schema");
    }
    if (rows != std::vector<std::string>{"key:TEXT:1:1", "kind:INTEGER:1:0", "value::0:0"}) {
        return {Verdict::Damaged, "unexpected schema"};
    }
    if ((rc = Query(db, "SELECT wr FROM pragma_table_list('prefs')", rows)) != SQLITE_OK) {
        return Unusable(db, rc, "cannot read the schema");
    }
    if (rows != std::vector<std::string>{"1"}) {
        return {Verdict::Damaged, "unexpected schema"};
    }
    return {version == 0 ? Verdict::Unfinished : Verdict::Ours, {}};
}

Inspection Inspect(const std::filesystem::path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) {
        return {};  // missing or empty: SQLite makes a new database, or says why not
    }
    if (HasForeignHeader(file)) {
        return {Inspection::Verdict::Damaged, "not an SQLite database"};
    }
    Inspection seen;
    const auto sharedMemory = ReadBytes(WithSuffix(file, "-shm"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        seen = Unusable(db, rc, "cannot open");
    } else {
        sqlite3_busy_timeout(db, 2000);
        seen = InspectOpen(db);
    }
    sqlite3_close_v2(db);
    seen.sharedMemory = sharedMemory;
    return seen;
}

// Renames the file and its journals, all three as they were; empty and a problem on failure.
std::filesystem::path Quarantine(const std::filesystem::path& file, const Inspection& seen,
                                 std::string& problem)
{
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path quarantined = base;
    for (int n = 2; std::filesystem::exists(quarantined); ++n) {
        quarantined = base + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(file, quarantined, error);
    if (error) {
        problem = fmt::format("it is damaged ({}) and cannot be moved aside: {}", seen.problem,
                              error.message());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (std::filesystem::exists(WithSuffix(file, suffix))) {
            std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(quarantined, suffix),
                                    error);
        }
    }
    if (seen.sharedMemory && std::filesystem::exists(WithSuffix(quarantined, "-shm"))) {
        std::ofstream(WithSuffix(quarantined, "-shm"), std::ios::binary | std::ios::trunc)
            << *seen.sharedMemory;
    }
    return quarantined;
}

// Even a read-only connection leaves an empty -wal and a -shm beside a WAL file. When the
// file could not be used after all, take away the ones this run made, so the folder is as
// it was; a -wal with anything in it is never touched.
class CreatedJournals {
public:
    explicit CreatedJournals(const std::filesystem::path& file)
        : _wal(WithSuffix(file, "-wal")), _shm(WithSuffix(file, "-shm")),
          _hadWal(std::filesystem::exists(_wal)), _hadShm(std::filesystem::exists(_shm))
    {
    }
    void Remove() const
    {
        std::error_code error;
        if (_hadWal || std::filesystem::file_size(_wal, error) > 0 || error) {
            return;
        }
        std::filesystem::remove(_wal, error);
        if (!_hadShm) {
            std::filesystem::remove(_shm, error);
        }
    }

private:
    std::filesystem::path _wal, _shm;
    bool _hadWal, _hadShm;
};

// A read-only URI for SQLite: every byte but the unreserved ones percent-encoded.
std::string ReadOnlyUri(const std::filesystem::path& file, bool immutable)
{
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// Copies a readable file into `memory`. A folder that is read-only has no room for the
// -shm a WAL file needs; with no -wal beside it, the file alone holds everything.
bool CopyInto(sqlite3* memory, const std::filesystem::path& seed)
{
    if (HasForeignHeader(seed)) {
        return false;
    }
    const CreatedJournals journals(seed);
    std::error_code error;
    const bool journalled = std::filesystem::file_size(WithSuffix(seed, "-wal"), error) > 0;
    bool copied = false;
    for (const bool immutable : {false, true}) {
        if (immutable && journalled) {
            break;
        }
        sqlite3* source = nullptr;
        if (sqlite3_open_v2(ReadOnlyUri(seed, immutable).c_str(), &source,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(source, 2000);
            if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main")) {
                copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                sqlite3_backup_finish(backup);
            }
        }
        sqlite3_close_v2(source);
        if (copied) {
            break;
        }
    }
    journals.Remove();
    return copied;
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

std::string PrefsStore::PrepareStatements()
{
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

bool PrefsStore::Exec(const char* sql)
{
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PrefsStore::OpenResult PrefsStore::Open(const std::filesystem::path& file)
{
    using Verdict = Inspection::Verdict;
    const CreatedJournals journals(file);
    std::unique_ptr<PrefsStore> store;
    auto failed = [&](const std::string& problem) {
        store.reset();
        journals.Remove();
        return OpenResult{nullptr,
                          fmt::format("Cannot open preferences file {}: {}", file.string(), problem)};
    };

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
    if (seen.verdict == Verdict::Unusable) {
        return failed(seen.problem);
    }

    // SQLite's own words for these are "unable to open database file".
    std::error_code error;
    if (std::filesystem::is_symlink(file, error) && !std::filesystem::exists(file, error)) {
        return failed("it is a symbolic link to " + std::filesystem::read_symlink(file, error).string() +
                      ", which does not exist");
    }
    if (!std::filesystem::exists(file, error)) {
        const auto folder = file.has_parent_path() ? file.parent_path() : ".";
        if (::access(folder.c_str(), W_OK) != 0) {
            return failed(fmt::format("cannot create it in {}: {}", folder.string(),
                                      std::strerror(errno)));
        }
    }
    store.reset(new PrefsStore());
    store->_path = file;
    store->_persistent = true;
    store->_quarantinedPath = quarantined;
    store->_damage = damage;
    sqlite3*& db = store->_db;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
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
                                   "; PRAGMA user_version=" + std::to_string(SchemaVersion) +
                                   "; COMMIT;";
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

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory(const std::filesystem::path& seed)
{
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->_path = ":memory:";
    if (sqlite3_open_v2(":memory:", &store->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        return nullptr;
    }
    if (!seed.empty() && CopyInto(store->_db, seed)) {
        const auto verdict = InspectOpen(store->_db).verdict;
        if (verdict != Inspection::Verdict::Ours && verdict != Inspection::Verdict::Unfinished) {
            sqlite3_close_v2(store->_db);
            store->_db = nullptr;
            sqlite3_open_v2(":memory:", &store->_db, SQLITE_OPEN_READWRITE, nullptr);
        }
    }
    if (!store->Exec(CreateTable) || !store->PrepareStatements().empty()) {
        return nullptr;
    }
    return store;
}

PrefsStore::Transaction::Transaction(PrefsStore* store) : _store(store)
{
    // Inside another transaction this one simply joins it.
    if (_store && (!sqlite3_get_autocommit(_store->_db) || !_store->Exec("BEGIN IMMEDIATE"))) {
        if (sqlite3_get_autocommit(_store->_db)) {
            spdlog::error("Preferences: cannot start a transaction on {}: {}",
                          _store->_path.string(), sqlite3_errmsg(_store->_db));
            _failed = true;
        }
        _store = nullptr;
    }
}

PrefsStore::Transaction::~Transaction()
{
    if (_store) {
        _store->Exec("ROLLBACK");
    }
}

bool PrefsStore::Transaction::Commit()
{
    if (!_store) {
        return !_failed;
    }
    PrefsStore* store = std::exchange(_store, nullptr);
    if (store->Exec("COMMIT")) {
        return true;
    }
    spdlog::error("Preferences: cannot commit to {}: {}", store->_path.string(),
                  sqlite3_errmsg(store->_db));
    store->Exec("ROLLBACK");
    return false;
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
        spdlog::error("Preferences: cannot write '{}' to {}: {}", key, _path.string(),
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
        spdlog::error("Preferences: cannot delete '{}' from {}: {}", key, _path.string(),
                      sqlite3_errmsg(_db));
    }
    sqlite3_reset(_delete);
}

void PrefsStore::DeleteAll()
{
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) {
        spdlog::error("Preferences: cannot clear {}: {}", _path.string(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_deleteAll);
}

}  // namespace Engine
