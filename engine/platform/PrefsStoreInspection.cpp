#include "engine/platform/PrefsStoreInspection.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine::PrefsStoreInspection {

// Only these say the file itself is broken; every other failure (permissions, read-only,
// full, I/O, busy, locked) is the machine's, and the file must stay where it is.
static bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

static std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

static std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SQLite deletes the -wal and -shm of a file it rejects as "not a database", so
// catch such files before SQLite sees them and the journals can still be kept.
static bool HasForeignHeader(const std::filesystem::path& file) {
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

// Byte 18 of the header: the file format a writer needs.
static int WriteFormat(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[19] = {};
    in.read(header, sizeof header);
    return in ? static_cast<unsigned char>(header[18]) : 0;
}

// SQLite's message, with the system's reason when there is one ("unable to open
// database file" alone does not say that the disk is read-only or full).
std::string Describe(sqlite3* db, int rc) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0) {
        message += std::string(" (") + std::strerror(error) + ")";
    }
    return message;
}

// Runs a pragma or query and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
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

static Inspection Unusable(sqlite3* db, int rc, const std::string& what) {
    return {IsDamage(rc) ? Inspection::Verdict::Damaged : Inspection::Verdict::Unusable,
            what + ": " + Describe(db, rc)};
}

// Reading a file SQLite has opened, its plain "error" is about what the file holds (an
// unsupported file format, a schema it cannot use), not about the machine.
static Inspection Unreadable(sqlite3* db, int rc, const std::string& what) {
    Inspection seen = Unusable(db, rc, what);
    if ((rc & 0xff) == SQLITE_ERROR) {
        seen.verdict = Inspection::Verdict::Damaged;
    }
    return seen;
}

std::string SpecialFileProblem(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const auto path = WithSuffix(file, suffix);
        struct stat seen {};
        if (::lstat(path.c_str(), &seen) != 0) {
            continue;
        }
        if (::stat(path.c_str(), &seen) != 0) {
            if (*suffix == '\0') {
                continue;  // a dangling link or a loop: said with its target where the file is opened
            }
            return fmt::format("{} cannot be opened: {}", path.string(),
                               errno == ELOOP ? "a loop of symbolic links" : std::strerror(errno));
        }
        if (!S_ISREG(seen.st_mode)) {
            const char* kind = S_ISDIR(seen.st_mode)    ? "a folder"
                               : S_ISFIFO(seen.st_mode) ? "a named pipe"
                               : S_ISSOCK(seen.st_mode) ? "a socket"
                                                        : "a device";
            return fmt::format("{} is {}, not a regular file", path.string(), kind);
        }
    }
    return {};
}

std::string PathLengthProblem(const std::filesystem::path& file) {
    constexpr std::size_t Limit = 512 - sizeof "-wal";  // with its NUL
    std::error_code error;
    const std::size_t length = std::filesystem::absolute(file, error).string().size();
    if (length <= Limit) {
        return {};
    }
    return fmt::format("its path is {} bytes long, and SQLite opens at most {}; pass a shorter --data-dir", length,
                       Limit);
}

Inspection InspectOpen(sqlite3* db) {
    using Verdict = Inspection::Verdict;
    std::vector<std::string> rows;
    int rc = Query(db, "PRAGMA integrity_check", rows);
    if (rc != SQLITE_OK) {
        return Unreadable(db, rc, "cannot read the file");
    }
    if (rows.size() != 1 || rows[0] != "ok") {
        std::string first = rows.empty() ? "" : rows[0];
        std::replace(first.begin(), first.end(), '\n', ' ');  // one log line
        return {Verdict::Damaged, "integrity check failed: " + first};
    }
    if ((rc = Query(db, "PRAGMA user_version", rows)) != SQLITE_OK) {
        return Unreadable(db, rc, "cannot read the schema version");
    }
    const long long version = rows.empty() ? 0 : std::stoll(rows[0]);
    if ((rc = Query(db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY name", rows)) != SQLITE_OK) {
        return Unreadable(db, rc, "cannot read the schema");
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
        return Unreadable(db, rc, "cannot read the schema");
    }
    if (rows != std::vector<std::string>{"key:TEXT:1:1", "kind:INTEGER:1:0", "value::0:0"}) {
        return {Verdict::Damaged, "unexpected schema"};
    }
    if ((rc = Query(db, "SELECT wr FROM pragma_table_list('prefs')", rows)) != SQLITE_OK) {
        return Unreadable(db, rc, "cannot read the schema");
    }
    if (rows != std::vector<std::string>{"1"}) {
        return {Verdict::Damaged, "unexpected schema"};
    }
    return {version == 0 ? Verdict::Unfinished : Verdict::Ours, {}};
}

Inspection Inspect(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) {
        return {};  // missing or empty: SQLite makes a new database, or says why not
    }
    if (HasForeignHeader(file)) {
        return {Inspection::Verdict::Damaged, "not an SQLite database"};
    }
    // SQLite opens a file of a write format newer than its own read-only, as if the disk
    // were: no save of ours is ever written so.
    if (const int format = WriteFormat(file); format > 2) {
        return {Inspection::Verdict::Damaged,
                "written in SQLite file format " + std::to_string(format) + ", newer than ours"};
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

std::filesystem::path Quarantine(const std::filesystem::path& file, const Inspection& seen, std::string& problem) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path quarantined = base;
    for (int n = 2; std::filesystem::exists(quarantined); ++n) {
        quarantined = base + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(file, quarantined, error);
    if (error) {
        problem = fmt::format("it is damaged ({}) and cannot be moved aside: {}", seen.problem, error.message());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (std::filesystem::exists(WithSuffix(file, suffix))) {
            std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(quarantined, suffix), error);
        }
    }
    if (seen.sharedMemory && std::filesystem::exists(WithSuffix(quarantined, "-shm"))) {
        std::ofstream(WithSuffix(quarantined, "-shm"), std::ios::binary | std::ios::trunc) << *seen.sharedMemory;
    }
    return quarantined;
}

void CreatedJournals::Remove() const {
    std::error_code error;
    if (_hadWal || std::filesystem::file_size(_wal, error) > 0 || error) {
        return;
    }
    std::filesystem::remove(_wal, error);
    if (!_hadShm) {
        std::filesystem::remove(_shm, error);
    }
}

// A read-only URI for SQLite: every byte but the unreserved ones percent-encoded.
static std::string ReadOnlyUri(const std::filesystem::path& file, bool immutable) {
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
bool CopyInto(sqlite3* memory, const std::filesystem::path& seed) {
    if (!SpecialFileProblem(seed).empty() || !PathLengthProblem(seed).empty() || HasForeignHeader(seed)) {
        return false;
    }
    const CreatedJournals journals(seed);
    std::error_code error;
    const auto walSize = std::filesystem::file_size(WithSuffix(seed, "-wal"), error);
    const bool journalled = !error && walSize > 0;
    bool copied = false;
    for (const bool immutable : {false, true}) {
        if (immutable && journalled) {
            break;
        }
        sqlite3* source = nullptr;
        if (sqlite3_open_v2(ReadOnlyUri(seed, immutable).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK) {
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

}  // namespace Engine::PrefsStoreInspection
