/*
 * Exercises a key-value store kept in an SQLite file, partly through its own interface and partly
 * by looking at the files it leaves on disk. Tests work in temporary directories: they open the
 * store, write, and read back through the same handle or after reopening. Damaged files are
 * prepared with raw bytes or direct SQLite calls before the store sees them, so that opening has
 * to move them aside and start empty. The last test kills a writing child process and compares the
 * file with what the child had acknowledged.
 */
#include "engine/platform/PrefsStore.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

using Engine::PrefsStore;

namespace {

// A failed open is recorded with EXPECT, because ASSERT returns without a value and so cannot be
// used in a function that returns one. The pointer may therefore be null, and callers must ASSERT
// it before use.
std::unique_ptr<PrefsStore> OpenOrFail(const std::filesystem::path& file)
{
    PrefsStore::OpenResult result = PrefsStore::Open(file);
    EXPECT_TRUE(result.ok()) << result.error;
    // The explicit move is needed because a member of a local is not moved implicitly on return,
    // and a unique_ptr cannot be copied.
    return std::move(result.store);
}

// Asks SQLite itself through a separate read-only connection, so the verdict does not depend on
// the store. A sound database answers "ok"; otherwise the result is the first problem found, an
// SQLite error message or "cannot open".
std::string IntegrityCheck(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        answer = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(db);
        // The column text belongs to the statement, so it has to be copied into the string before
        // this call frees it.
        sqlite3_finalize(statement);
    }
    // SQLite usually hands back a handle even when opening fails, so it is closed on both paths;
    // closing null does nothing.
    sqlite3_close(db);
    return answer;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are in
    // the file before a store opens it. Earlier content is truncated.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Creates the database when the file is missing, which gives the damage cases a valid SQLite file
// with the wrong content. It returns void so that ASSERT can be used inside.
void Exec(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PrefsStoreTest : public testing::Test {
protected:
    TempDir dir;
    // Built from dir, which must stay declared above it because members are initialised in
    // declaration order.
    std::filesystem::path file = dir / PrefsStore::FileName;
};

TEST_F(PrefsStoreTest, ValuesRoundTripAndSurviveReopening)
{
    {
        // This store is closed at the end of the block, so the reads below come from the file and
        // not from anything held in memory.
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->SetInt("Level", 3));
        EXPECT_TRUE(store->SetInt("Level", -7));  // overwrite
        EXPECT_TRUE(store->SetFloat("Volume", 0.1f));
        EXPECT_TRUE(store->SetString("Name", "Ada"));
        EXPECT_TRUE(store->SetString("Empty", ""));
    }
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->QuarantinedPath().empty());
    EXPECT_EQ(store->GetInt("Level", 99), -7);
    // Bit-exact single precision, not a double's nearest neighbour.
    EXPECT_EQ(store->GetFloat("Volume", 9.0f), 0.1f);
    EXPECT_EQ(store->GetString("Name", "x"), "Ada");
    // The default "x" tells a stored empty string from an absent key, which would read as "x".
    EXPECT_EQ(store->GetString("Empty", "x"), "");
    EXPECT_TRUE(store->HasKey("Empty"));
}

TEST_F(PrefsStoreTest, AbsentKeysAndOtherKindsReadAsTheDefault)
{
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("anInt", 5);
    store->SetFloat("aFloat", 2.5f);
    store->SetString("aString", "7");

    // One key with the answer expected from the three getters. Values are not converted between
    // kinds: "aString" holds "7", yet GetInt gives the default -1.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"missing", -1, -1.0f, "dflt"},
        {"anInt", 5, -1.0f, "dflt"},
        {"aFloat", -1, 2.5f, "dflt"},
        {"aString", -1, -1.0f, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "dflt"), c.asString);
    }
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetString("missing"), "");

    // Rewriting a key under another kind replaces it.
    store->SetString("anInt", "now text");
    EXPECT_EQ(store->GetInt("anInt", -1), -1);
    EXPECT_EQ(store->GetString("anInt"), "now text");
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAll)
{
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");

    store->DeleteKey("a");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_TRUE(store->SetInt("a", 4));  // usable afterwards
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST_F(PrefsStoreTest, KeysAndValuesAreDataNotSql)
{
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // Pasted into a statement, this text would end the quoted literal and drop the table. It is
    // used as key and as value.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // The length is explicit because construction from a plain C string would stop at the NUL. The
    // five bytes are a, NUL, b and the two UTF-8 bytes of an accented e.
    const std::string binary("a\0b\xc3\xa9", 5);
    store->SetString(hostile, hostile);
    store->SetString(binary, binary);
    store->SetInt("Zarvik.Analytics.WasAnalyticsAlreadyLaunched", 1);

    EXPECT_EQ(store->GetString(hostile), hostile);
    EXPECT_EQ(store->GetString(binary), binary);
    EXPECT_FALSE(store->HasKey("a"));  // the key was not cut at the NUL
    EXPECT_EQ(store->GetInt("Zarvik.Analytics.WasAnalyticsAlreadyLaunched"), 1);
}

TEST_F(PrefsStoreTest, UsesWriteAheadLog)
{
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("k", 1);
    // Checked while the store is open, since SQLite normally removes the log when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
}

TEST_F(PrefsStoreTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // The cases go from files that are not SQLite at all, through valid databases with a foreign
    // table, wrong columns or user_version 2, to a real store with damaged pages.
    const Case cases[] = {
        {"garbage", [](const auto& f) { WriteFile(f, std::string(4096, '\x5a')); }},
        {"text file", [](const auto& f) { WriteFile(f, "Money=250\nLevel=3\n"); }},
        {"foreign schema",
         [](const auto& f) { Exec(f, "CREATE TABLE other(a, b); INSERT INTO other VALUES(1,2);"); }},
        {"our table, wrong columns",
         [](const auto& f) { Exec(f, "CREATE TABLE prefs(k, v); PRAGMA user_version=1;"); }},
        {"newer schema version",
         [](const auto& f) {
             Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                     " value) WITHOUT ROWID; PRAGMA user_version=2;");
         }},
        {"scribbled pages",
         [](const auto& f) {
             {
                 // The store must be closed before its file is overwritten. The 400 values of 200
                 // bytes make 80,000 bytes, so the damage at offsets 40,960 to 45,055 falls inside
                 // the data.
                 auto store = PrefsStore::Open(f).store;
                 for (int i = 0; i < 400; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             // A page deep inside: SQLite still recognises the file but its tree is broken.
             std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(4096 * 10);
             bytes << std::string(4096, '\x01');
         }},
    };
    const std::regex quarantineName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps the moved files apart. The pattern must match the whole name,
        // so an extra suffix added to avoid a clash would fail.
        TempDir caseDir;
        const auto caseFile = caseDir / PrefsStore::FileName;
        c.damage(caseFile);
        ASSERT_TRUE(std::filesystem::exists(caseFile));

        auto store = OpenOrFail(caseFile);
        ASSERT_TRUE(store);
        const auto moved = store->QuarantinedPath();
        ASSERT_FALSE(moved.empty());
        EXPECT_TRUE(std::regex_match(moved.filename().string(), quarantineName)) << moved;
        EXPECT_EQ(moved.parent_path(), caseDir.Path());
        EXPECT_TRUE(std::filesystem::exists(moved));
        // The scribbled case did write key1, so this also shows that old rows are not carried over
        // into the new file.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_TRUE(store->SetInt("fresh", 1));
        EXPECT_EQ(IntegrityCheck(caseFile), "ok");
    }
}

TEST_F(PrefsStoreTest, QuarantineTakesTheJournalFilesAlongAndNeverOverwrites)
{
    WriteFile(file, "not a database");
    WriteFile(file.string() + "-wal", "wal bytes");
    WriteFile(file.string() + "-shm", "shm bytes");
    auto first = OpenOrFail(file);
    ASSERT_TRUE(first);
    const auto moved = first->QuarantinedPath();
    EXPECT_TRUE(std::filesystem::exists(moved.string() + "-wal"));
    EXPECT_TRUE(std::filesystem::exists(moved.string() + "-shm"));
    // Closes the connection before the files beside the database are removed and the database is
    // overwritten.
    first.reset();

    // A second damaged file within the same second gets its own name.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    WriteFile(file, "damaged again");
    auto second = OpenOrFail(file);
    ASSERT_TRUE(second);
    EXPECT_NE(second->QuarantinedPath(), moved);
    EXPECT_TRUE(std::filesystem::exists(moved));
    EXPECT_TRUE(std::filesystem::exists(second->QuarantinedPath()));
}

TEST_F(PrefsStoreTest, UnopenableLocationReportsTheFile)
{
    // SQLite does not create missing folders, so opening must fail, and the message has to name
    // the full path.
    const auto nowhere = dir / "missing-folder" / PrefsStore::FileName;
    PrefsStore::OpenResult result = PrefsStore::Open(nowhere);
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, testing::HasSubstr(nowhere.string()));
}

// A writer killed mid-burst must keep every write it acknowledged.
TEST_F(PrefsStoreTest, AcknowledgedWritesSurviveSigkill)
{
    // The rounds share one file, so later ones reopen a database whose writer was killed. The
    // round number in the key keeps their entries apart.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit or the kill, never by returning, so it does not run the
        // fixture's cleanup or delete the directory the parent still needs.
        if (child == 0) {
            close(pipeFds[0]);
            auto store = PrefsStore::Open(file).store;
            if (!store) {
                _exit(1);
            }
            for (int i = 0;; ++i) {
                const std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
                if (!store->SetInt(key, i * 3) || !store->SetString(key + "s", key)) {
                    _exit(1);
                }
                // The index goes out after both writes have reported success, which makes it the
                // acknowledgement. So few bytes enter a pipe in one piece, so the parent cannot
                // read half an index.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) {
                    _exit(1);
                }
            }
        }
        // Without this the parent would hold a write end itself, and the draining loop after the
        // kill would never reach end of file.
        close(pipeFds[1]);
        int acknowledged = -1;
        int index = 0;
        // The kill comes once index 300, 500 or 700 has been read, depending on the round. A read
        // of zero bytes means the child has already gone.
        while (acknowledged < 300 + 200 * round && read(pipeFds[0], &index, sizeof index) == sizeof index) {
            acknowledged = index;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own";
        // Indexes sent before the kill stay in the pipe after the writer dies. They count as
        // acknowledged too, so they are drained before checking.
        while (read(pipeFds[0], &index, sizeof index) == sizeof index) {
            acknowledged = index;
        }
        close(pipeFds[0]);

        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->QuarantinedPath().empty());
        // Stops at the last acknowledged index: a write after it may or may not have reached the
        // file, and either is acceptable.
        for (int i = 0; i <= acknowledged; ++i) {
            const std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
            ASSERT_EQ(store->GetInt(key, -1), i * 3) << key;
            ASSERT_EQ(store->GetString(key + "s"), key);
        }
        store.reset();
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}

}  // namespace
