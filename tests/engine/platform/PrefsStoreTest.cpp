#include "engine/platform/PrefsStore.h"

#include "tests/engine/platform/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

using Engine::PrefsStore;

namespace {

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. Callers
// therefore assert the returned pointer before using it.
std::unique_ptr<PrefsStore> OpenOrFail(const std::filesystem::path& file) {
    PrefsStore::OpenResult result = PrefsStore::Open(file);
    EXPECT_TRUE(result.ok()) << result.error;
    return std::move(result.store);
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    // Opened read-only, so a missing file is reported rather than created.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        // The text belongs to the statement, so it is copied into the string before the statement
        // is finalized. A sound database answers "ok".
        answer = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, since SQLite may hand out a handle even then; closing null
    // does nothing.
    sqlite3_close(db);
    return answer;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // anyone opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Works on a raw connection, creating the file if needed. A failed assertion leaves only this
// helper, not the calling test.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PrefsStoreTest : public testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::filesystem::path file = dir / PrefsStore::FileName;
};

TEST_F(PrefsStoreTest, ValuesRoundTripAndSurviveReopening) {
    {
        // The block closes this store, so the reads below come from the file and not from a live
        // connection.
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
    EXPECT_EQ(store->GetString("Empty", "x"), "");
    EXPECT_TRUE(store->HasKey("Empty"));
}

TEST_F(PrefsStoreTest, AbsentKeysAndOtherKindsReadAsTheDefault) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("anInt", 5);
    store->SetFloat("aFloat", 2.5f);
    store->SetString("aString", "7");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each key is read as all three kinds, and only the kind it was written as returns the value.
    // The string "7" is not parsed into a number, nor is 5 widened to a float.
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

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAll) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");

    store->DeleteKey("a");
    // Deleting a key that does not exist must leave the others alone.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_TRUE(store->SetInt("a", 4));  // usable afterwards
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST_F(PrefsStoreTest, KeysAndValuesAreDataNotSql) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // The quote would end a string literal if keys or values were pasted into the statement text.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // Five bytes: a, NUL, b and a two-byte UTF-8 character. The explicit length carries them past
    // the NUL.
    const std::string binary("a\0b\xc3\xa9", 5);
    store->SetString(hostile, hostile);
    store->SetString(binary, binary);
    store->SetInt("Zarvik.Analytics.WasAnalyticsAlreadyLaunched", 1);

    EXPECT_EQ(store->GetString(hostile), hostile);
    EXPECT_EQ(store->GetString(binary), binary);
    EXPECT_FALSE(store->HasKey("a"));  // the key was not cut at the NUL
    EXPECT_EQ(store->GetInt("Zarvik.Analytics.WasAnalyticsAlreadyLaunched"), 1);
}

TEST_F(PrefsStoreTest, UsesWriteAheadLog) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("k", 1);
    // Checked while the store is open, because SQLite normally removes this file when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
}

// Each case plants one kind of unusable file in a folder of its own. Opening must then succeed
// with an empty, working store and move the old file aside under a dated name.
TEST_F(PrefsStoreTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"garbage", [](const auto& f) { WriteFile(f, std::string(4096, '\x5a')); }},
        {"text file", [](const auto& f) { WriteFile(f, "Money=250\nLevel=3\n"); }},
        {"foreign schema", [](const auto& f) { Exec(f, "CREATE TABLE other(a, b); INSERT INTO other VALUES(1,2);"); }},
        {"our table, wrong columns",
         [](const auto& f) { Exec(f, "CREATE TABLE prefs(k, v); PRAGMA user_version=1;"); }},
        {"prefs is a view",
         [](const auto& f) {
             // Column names and version are right here, so only the fact that it is a view gives
             // it away.
             Exec(f,
                  "CREATE VIEW prefs AS SELECT 'a' AS key, 0 AS kind, 1 AS value;"
                  " PRAGMA user_version=1;");
         }},
        {"prefs without a primary key",
         [](const auto& f) { Exec(f, "CREATE TABLE prefs(key TEXT, kind INTEGER, value); PRAGMA user_version=1;"); }},
        {"prefs with rowids",
         [](const auto& f) {
             // Differs from the accepted table only in lacking WITHOUT ROWID, so comparing column
             // names and types is not enough to recognise it.
             Exec(f,
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                  " value); PRAGMA user_version=1;");
         }},
        {"schema format of a newer SQLite",
         [](const auto& f) {
             // Makes a real store first. The temporary closes at the end of the statement, so the
             // main file is complete before its header is patched.
             OpenOrFail(f)->SetInt("key1", 1);
             std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
             // In the SQLite header, bytes 44 to 47 hold the schema format as a big-endian number,
             // so this sets it to 9.
             bytes.seekp(44);
             // The length is given because the leading NULs would otherwise end the string at
             // once.
             bytes << std::string("\0\0\0\x09", 4);
         }},
        {"write format of a newer SQLite",  // SQLite would open it read-only
         [](const auto& f) {
             OpenOrFail(f)->SetInt("key1", 1);
             std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
             // Byte 18 of the header is the write version; the read version in byte 19 is left as
             // it was.
             bytes.seekp(18);
             bytes << '\x7e';
         }},
        {"newer schema version",
         [](const auto& f) {
             // The table is exactly right and only the version is 2 instead of 1, so a store from
             // a later format is not written to.
             Exec(f,
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                  " value) WITHOUT ROWID; PRAGMA user_version=2;");
         }},
        {"scribbled pages",
         [](const auto& f) {
             {
                 auto store = PrefsStore::Open(f).store;
                 // 400 values of 200 bytes make at least 80000 bytes, so the range overwritten
                 // below, 40960 to 45055, lies well inside the file.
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
    // The name carries a date of eight digits and a time of six.
    const std::regex quarantineName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const auto caseFile = caseDir / PrefsStore::FileName;
        c.damage(caseFile);
        ASSERT_TRUE(std::filesystem::exists(caseFile));

        // Damage is no reason to fail the open: the helper expects success, and the quarantine
        // path is the only sign of what happened.
        auto store = OpenOrFail(caseFile);
        ASSERT_TRUE(store);
        const auto moved = store->QuarantinedPath();
        ASSERT_FALSE(moved.empty());
        EXPECT_TRUE(std::regex_match(moved.filename().string(), quarantineName)) << moved;
        EXPECT_EQ(moved.parent_path(), caseDir.Path());
        EXPECT_TRUE(std::filesystem::exists(moved));
        // Several cases planted this key, so finding it would mean old content had leaked into the
        // new store.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_TRUE(store->SetInt("fresh", 1));
        EXPECT_EQ(IntegrityCheck(caseFile), "ok");
    }
}

TEST_F(PrefsStoreTest, QuarantineTakesTheJournalFilesAlongAndNeverOverwrites) {
    WriteFile(file, "not a database");
    WriteFile(file.string() + "-wal", "wal bytes");
    WriteFile(file.string() + "-shm", "shm bytes");
    auto first = OpenOrFail(file);
    ASSERT_TRUE(first);
    const auto moved = first->QuarantinedPath();
    // SQLite finds these files by adding the suffix to the database's name. Left behind, they
    // would be taken for the new file's journal, and the moved file would lose its own.
    EXPECT_TRUE(std::filesystem::exists(moved.string() + "-wal"));
    EXPECT_TRUE(std::filesystem::exists(moved.string() + "-shm"));
    // Closes the first store before its file is replaced underneath it.
    first.reset();

    // A second damaged file within the same second gets its own name.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    WriteFile(file, "damaged again");
    auto second = OpenOrFail(file);
    ASSERT_TRUE(second);
    // The dated name has a resolution of one second, so the second move must notice that the name
    // is taken and choose another.
    EXPECT_NE(second->QuarantinedPath(), moved);
    EXPECT_TRUE(std::filesystem::exists(moved));
    EXPECT_TRUE(std::filesystem::exists(second->QuarantinedPath()));
}

// Reads the whole file, to compare its exact content before and after an operation.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Killed between creating the table and setting the version: finished, not thrown away.
TEST_F(PrefsStoreTest, OurTableWithoutAVersionIsCompleted) {
    // No version is set, so SQLite reports 0. The inserted row has kind 0, which must read back as
    // an integer.
    Exec(file,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
         " WITHOUT ROWID; INSERT INTO prefs VALUES('Money', 0, 250);");
    {
        // Scoped so the store is closed before a raw connection reads the version.
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->QuarantinedPath().empty());
        EXPECT_EQ(store->GetInt("Money"), 250);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    // Opening the store has set the version that was missing.
    EXPECT_EQ(sqlite3_column_int(version, 0), 1);
    sqlite3_finalize(version);
    sqlite3_close(db);
}

// A file another process holds is the machine's problem, not damage: it stays as it was.
TEST_F(PrefsStoreTest, ALockedFileFailsTheOpenAndIsLeftAlone) {
    OpenOrFail(file)->SetInt("Money", 9);
    // Taken after the temporary store closed, so no write is still waiting in the log.
    const std::string before = Bytes(file);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The file is in write-ahead mode, where an exclusive transaction alone still lets readers in;
    // the exclusive locking mode shuts them out too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    PrefsStore::OpenResult result = PrefsStore::Open(file);
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, testing::HasSubstr("locked"));
    EXPECT_THAT(result.error, testing::HasSubstr(file.string()));
    sqlite3_close(holder);
    // The holder wrote nothing and the refused open must not have either, so the bytes match.
    EXPECT_EQ(Bytes(file), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // No file in the folder may carry the quarantine mark: a lock must not be treated as
        // damage.
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
}

TEST_F(PrefsStoreTest, AStoreInMemoryStartsFromAReadableSaveAndLeavesItAlone) {
    OpenOrFail(file)->SetInt("Money", 700);
    const std::string before = Bytes(file);
    // Takes its starting values from the file, then keeps every change to itself.
    auto memory = PrefsStore::OpenInMemory(file);
    ASSERT_TRUE(memory);
    EXPECT_FALSE(memory->Persistent());
    EXPECT_EQ(memory->GetInt("Money"), 700);
    EXPECT_TRUE(memory->SetInt("Money", 800));
    EXPECT_EQ(memory->GetInt("Money"), 800);
    EXPECT_EQ(Bytes(file), before);
    // Reading a save must not leave a journal file beside it.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));

    const auto foreign = dir / "foreign.sqlite";
    Exec(foreign, "CREATE TABLE other(a); INSERT INTO other VALUES(1);");
    // A file with a foreign schema yields an empty store instead of an error.
    auto fresh = PrefsStore::OpenInMemory(foreign);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->HasKey("a"));
    EXPECT_TRUE(fresh->SetInt("Money", 1));
}

TEST_F(PrefsStoreTest, ATransactionLandsWhole) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    {
        // Goes out of scope without Commit, which undoes both writes below.
        auto abandoned = store->Begin();
        store->SetInt("Money", 5);
        store->SetInt("Level", 6);
        EXPECT_EQ(store->GetInt("Money"), 5);  // the writer sees its own writes
    }
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_FALSE(store->HasKey("Level"));
    {
        auto outer = store->Begin();
        store->SetInt("Money", 7);
        auto inner = store->Begin();  // joins the outer one
        store->SetInt("Level", 8);
        // The inner commit does not end the transaction; the writes land when the outer one
        // commits.
        EXPECT_TRUE(inner.Commit());
        EXPECT_TRUE(outer.Commit());
    }
    // The first store is still open, so this second connection sees only what was really
    // committed.
    auto reopened = OpenOrFail(file);
    EXPECT_EQ(reopened->GetInt("Money"), 7);
    EXPECT_EQ(reopened->GetInt("Level"), 8);
}

// Another writer takes the file after the open: the outcome under way, and every write
// after it, land in memory from what the store had; the file keeps what was committed.
TEST_F(PrefsStoreTest, AFileThatStopsTakingWritesGoesOnInMemory) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("Money", 500);
    store->SetString("Nickname", "Quill");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto outcome = store->Begin();
        store->SetInt("Money", store->GetInt("Money") + 1000);
        store->SetInt("Level", 1);
        EXPECT_TRUE(outcome.Commit());
    }
    EXPECT_FALSE(store->Persistent());
    EXPECT_THAT(store->WriteFailure(), testing::HasSubstr("locked"));
    EXPECT_EQ(store->GetInt("Money"), 1500);
    EXPECT_EQ(store->GetInt("Level"), 1);
    EXPECT_EQ(store->GetString("Nickname"), "Quill");
    EXPECT_TRUE(store->SetInt("Money", 1580));
    EXPECT_EQ(store->GetInt("Money"), 1580);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.reset();
    auto reopened = OpenOrFail(file);
    EXPECT_EQ(reopened->GetInt("Money"), 500);
    EXPECT_FALSE(reopened->HasKey("Level"));
}

// An int planted wider than 32 bits reads as the nearest int, not its low bits.
TEST_F(PrefsStoreTest, AWideIntReadsAsTheNearestInt) {
    OpenOrFail(file)->SetInt("Money", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE prefs SET value = 1099511627776 WHERE key = 'Money'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO prefs VALUES('Level', 0, -1099511627776)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto store = OpenOrFail(file);
    EXPECT_EQ(store->GetInt("Money"), INT_MAX);
    EXPECT_EQ(store->GetInt("Level"), INT_MIN);
}

// A game killed between the two writes of one outcome has paid nothing, so the next run
// cannot pay the same level again.
TEST_F(PrefsStoreTest, AKillInsideATransactionKeepsNeitherWrite) {
    // The temporary store closes before the fork, as an SQLite connection must not be carried into
    // a child process.
    OpenOrFail(file)->SetInt("Money", 100);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = PrefsStore::Open(file).store;
        auto outcome = store->Begin();
        store->SetInt("Money", 1300);
        // Sent only after the write, so the parent's kill is sure to fall inside the open
        // transaction.
        char done = 1;
        (void)!write(pipeFds[1], &done, 1);
        pause();  // killed here, before the level is written and anything committed
        // Skips destructors and the test framework's own exit work, which belong to the parent
        // alone.
        _exit(1);
    }
    // With the parent's copy closed, the read below ends with an error instead of hanging if the
    // child dies early.
    close(pipeFds[1]);
    char done = 0;
    ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
    close(pipeFds[0]);
    // SIGKILL cannot be caught, so the child gets no chance to roll back. The next open has to
    // discard the unfinished write.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Money"), 100);
}

// Games started together on a new file: each makes the schema or finds it made, none
// moves another's file aside, and every write lands in the one file.
TEST_F(PrefsStoreTest, AConcurrentFirstOpenLosesNothing) {
    constexpr int Writers = 6;
    // Nothing is ever written to this pipe. Each child blocks reading it until the last write end
    // closes.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int n = 0; n < Writers; ++n) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A child holding its own write end open would keep itself and the others waiting for
            // ever.
            close(gate[1]);
            char go = 0;
            (void)!read(gate[0], &go, 1);
            auto opened = PrefsStore::Open(file);
            if (!opened.ok()) {
                std::fprintf(stderr, "%s\n", opened.error.c_str());
            }
            // The exit status carries the verdict: 0 only if the open succeeded, nothing was moved
            // aside and the write was accepted.
            _exit(opened.ok() && opened.store->QuarantinedPath().empty() &&
                          opened.store->SetInt("writer" + std::to_string(n), n)
                      ? 0
                      : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);  // everyone starts at once
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    for (int n = 0; n < Writers; ++n) {
        // Checks each value from a fresh connection, as a child may report success and still have
        // written to a file that another moved away.
        EXPECT_EQ(store->GetInt("writer" + std::to_string(n), -1), n);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
}

TEST_F(PrefsStoreTest, UnopenableLocationReportsTheFile) {
    // Open does not create missing parent folders; it fails and names the path.
    const auto nowhere = dir / "missing-folder" / PrefsStore::FileName;
    PrefsStore::OpenResult result = PrefsStore::Open(nowhere);
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, testing::HasSubstr(nowhere.string()));
}

// A writer killed mid-burst must keep every write it acknowledged.
TEST_F(PrefsStoreTest, AcknowledgedWritesSurviveSigkill) {
    // The rounds share one file, so later ones also start from what an earlier kill left behind.
    // The round number in the keys keeps them apart.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            auto store = PrefsStore::Open(file).store;
            if (!store) {
                _exit(1);
            }
            // Has no end of its own; the writer runs until it is killed or a write fails.
            for (int i = 0;; ++i) {
                const std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
                if (!store->SetInt(key, i * 3) || !store->SetString(key + "s", key)) {
                    _exit(1);
                }
                // The index goes out only after both writes returned true, so receiving i promises
                // that pair i is kept.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) {
                    _exit(1);
                }
            }
        }
        // Leaves the child as the only writer, so the reads below end once it is gone.
        close(pipeFds[1]);
        int acknowledged = -1;
        int index = 0;
        // Waits for index 300, 500 or 700 depending on the round, so the kill strikes at different
        // depths of the burst.
        while (acknowledged < 300 + 200 * round && read(pipeFds[0], &index, sizeof index) == sizeof index) {
            acknowledged = index;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A writer that exited by itself had a failed write or open, and the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own";
        // Indices sent before the kill may still sit in the pipe. They count as acknowledged too,
        // so they are drained before checking.
        while (read(pipeFds[0], &index, sizeof index) == sizeof index) {
            acknowledged = index;
        }
        close(pipeFds[0]);

        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->QuarantinedPath().empty());
        // Stops at the last acknowledged index. The pair after it may be there whole, in part or
        // not at all, and none of that is an error.
        for (int i = 0; i <= acknowledged; ++i) {
            const std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
            ASSERT_EQ(store->GetInt(key, -1), i * 3) << key;
            ASSERT_EQ(store->GetString(key + "s"), key);
        }
        // Closed first, so the check reads the file as a finished store leaves it.
        store.reset();
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}

}  // namespace
