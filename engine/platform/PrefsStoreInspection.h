#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

// How PrefsStore looks at a file before trusting it, and moves a damaged one aside.
namespace Engine::PrefsStoreInspection {

constexpr int SchemaVersion = 1;

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix);
// SQLite's message, with the system's reason when there is one.
std::string Describe(sqlite3* db, int rc);
// Runs a pragma or query and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows);

struct Inspection {
    enum class Verdict {
        New,         // no file, an empty one, or a database with nothing in it yet
        Ours,        // our schema at our version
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

// Why the file or one of its journals cannot be opened as a file at all (a folder, a pipe,
// a device, a loop of links), naming it; empty when each is a regular file or absent. Such
// a path is never opened: a pipe would block the game in open().
std::string SpecialFileProblem(const std::filesystem::path& file);
// SQLite's unix VFS takes a path of at most 512 bytes, the journals' suffix included; a
// longer one fails as "unable to open database file". Empty when the path fits.
std::string PathLengthProblem(const std::filesystem::path& file);
// Judges an open connection by reading only.
Inspection InspectOpen(sqlite3* db);
// Reads the file without writing to it, so a damaged one can be kept as it was.
Inspection Inspect(const std::filesystem::path& file);
// Renames the file and its journals, all three as they were; empty and a problem on failure.
std::filesystem::path Quarantine(const std::filesystem::path& file, const Inspection& seen, std::string& problem);
// Copies a readable file into `memory`.
bool CopyInto(sqlite3* memory, const std::filesystem::path& seed);

// Even a read-only connection leaves an empty -wal and a -shm beside a WAL file. When the
// file could not be used after all, take away the ones this run made, so the folder is as
// it was; a -wal with anything in it is never touched.
class CreatedJournals {
public:
    explicit CreatedJournals(const std::filesystem::path& file)
        : _wal(WithSuffix(file, "-wal")),
          _shm(WithSuffix(file, "-shm")),
          _hadWal(Present(_wal)),
          _hadShm(Present(_shm)) {}
    void Remove() const;

private:
    static bool Present(const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
    }
    std::filesystem::path _wal, _shm;
    bool _hadWal, _hadShm;
};

}  // namespace Engine::PrefsStoreInspection
