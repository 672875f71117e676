// The real game against saves an unkind machine hands it: folders it cannot write, disks
// that are full, files that are locked, damaged or not ours, a second game on the same folder.
// File modes do not stop root, so read-only and full disks are small tmpfs mounts, and a
// read-only file is tried as an unprivileged user.
#include "RunVorn.h"
#include "SavedRace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTimeout = "timeout -k 5 120";
constexpr const char* kNotKept = "progress will not be kept this run";
constexpr const char* kUnprivileged = "setpriv --reuid=nobody --regid=nogroup --clear-groups";

using Bytes = std::map<std::string, std::string>;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save and its journals as they are now, by suffix.
Bytes SaveBytes(const fs::path& save) {
    Bytes bytes;
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(save.string() + suffix)) bytes[suffix] = ReadAll(save.string() + suffix);
    return bytes;
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            moved.push_back(entry.path());
    }
    return moved;
}

int LinesWith(const std::string& output, const std::string& needle) {
    int count = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (lower.find(needle) != std::string::npos) ++count;
    }
    return count;
}

void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A save the game wrote itself, holding Money 500 and Level 2.
void WriteSave(const fs::path& folder) {
    VornRun first = RunVorn("--headless --frames 5 --data-dir " + folder.string(), kTimeout);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    SeedSavedInt(folder, "Money", 500);
    SeedSavedInt(folder, "Level", 2);
}

// A save of ours with many pages, a game killed with changes still in its -wal, and then
// one page deep in the file scribbled over: SQLite calls it corrupt.
void WriteDamagedSaveWithJournals(const fs::path& save) {
    Sql(save,
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        " INSERT INTO prefs SELECT 'key' || i, 2, hex(randomblob(100)) FROM n; PRAGMA user_version=1;");
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(save.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET value = 'new' WHERE key = 'key7';", nullptr,
                     nullptr, nullptr);
        kill(getpid(), SIGKILL);
    }
    waitpid(child, nullptr, 0);
    std::fstream bytes(save, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(4096 * 10);
    bytes << std::string(4096, '\x01');
}

// Everything a case set up, undone even when the case fails half way.
class Rig {
public:
    explicit Rig(const std::string& name) : root(FreshFolder("save-" + name)), data(root / "data") {
        fs::create_directories(data);
    }
    ~Rig() {
        if (_holder > 0) {
            kill(_holder, SIGKILL);
            waitpid(_holder, nullptr, 0);
        }
        for (auto it = _mounts.rbegin(); it != _mounts.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // A tmpfs of `size` over the data folder; the reason when this machine cannot mount.
    std::optional<std::string> MountData(const std::string& size) {
        if (mount("tmpfs", data.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0755").c_str()) != 0)
            return std::string("cannot mount a tmpfs (") + std::strerror(errno) + "); needs root or CAP_SYS_ADMIN";
        _mounts.push_back(data);
        return std::nullopt;
    }
    // Read-only by a remounted tmpfs where one can be made, else by file modes, which bind
    // root only when the game runs as nobody.
    std::optional<std::string> ReadOnlyData(bool withSave) {
        const bool mounted = !MountData("1m");
        if (withSave) WriteSave(data);
        if (mounted) {
            if (mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return std::string("cannot remount read-only: ") + std::strerror(errno);
            return std::nullopt;
        }
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (geteuid() == 0) runAs = kUnprivileged;
        return std::nullopt;
    }
    // Writes filler until the disk says it is full.
    void FillData() {
        std::ofstream filler(data / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    // Another process keeps an exclusive lock on the save until the rig ends.
    void HoldExclusiveLock(const fs::path& save) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        _holder = fork();
        if (_holder == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(save.c_str(), &db);
            sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
            char done = 1;
            (void)!write(ready[1], &done, 1);
            pause();
            _exit(0);
        }
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        close(ready[1]);
    }

    // Another process holds a write transaction on the save until Release or the rig ends.
    void HoldWriteLock(const fs::path& save) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        _holder = fork();
        if (_holder == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(save.c_str(), &db);
            sqlite3_busy_timeout(db, 5000);
            sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
            char done = 1;
            (void)!write(ready[1], &done, 1);
            pause();
            _exit(0);
        }
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        close(ready[1]);
    }
    // Ends the lock holder and frees the filler, so the save can be read.
    void Release() {
        if (_holder > 0) {
            kill(_holder, SIGKILL);
            waitpid(_holder, nullptr, 0);
            _holder = -1;
        }
        std::error_code ignored;
        fs::remove(data / "filler", ignored);
    }

    const fs::path root;
    const fs::path data;
    std::string runAs;  // put before the game's command
    fs::path save() const { return data / "prefs.sqlite"; }

private:
    std::vector<fs::path> _mounts;
    pid_t _holder = -1;
};

enum class Kept {
    InPlace,  // the save is exactly as it was, where it was
    Aside,    // moved aside, exactly as it was
    Nothing,  // there was nothing to keep
};

struct SaveCase {
    const char* name;
    // Sets the rig up; a reason when the machine cannot, and the case is skipped.
    std::function<std::optional<std::string>(Rig&)> arrange;
    std::vector<std::string> says;  // each must appear in what the game printed
    Kept kept;
    bool notSaving = true;  // the game says once that progress is not being kept
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

const SaveCase kCases[] = {
    {"ReadOnlyFolder", [](Rig& rig) { return rig.ReadOnlyData(false); }, {"cannot write in"}, Kept::Nothing},
    {"ReadOnlyFolderWithASave", [](Rig& rig) { return rig.ReadOnlyData(true); }, {"cannot write in"}, Kept::InPlace},
    {"FullDisk",
     [](Rig& rig) {
         if (auto skip = rig.MountData("256k")) return skip;
         rig.FillData();
         return std::optional<std::string>();
     },
     {"disk is full"},
     Kept::Nothing},
    {"FullDiskWithASave",
     [](Rig& rig) {
         if (auto skip = rig.MountData("256k")) return skip;
         WriteSave(rig.data);
         rig.FillData();
         return std::optional<std::string>();
     },
     {"No space left on device"},
     Kept::InPlace},
    {"DanglingSymlink",
     [](Rig& rig) {
         fs::create_symlink(rig.root / "gone" / "prefs.sqlite", rig.save());
         return std::optional<std::string>();
     },
     {"symbolic link", "which does not exist"},
     Kept::Nothing},
    {"LockedByAnotherProcess",
     [](Rig& rig) {
         WriteSave(rig.data);
         rig.HoldExclusiveLock(rig.save());
         return std::optional<std::string>();
     },
     {"database is locked"},
     Kept::InPlace},
    {"ReadOnlyFileInAWritableFolder",
     [](Rig& rig) -> std::optional<std::string> {
         WriteSave(rig.data);
         fs::permissions(rig.save(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         if (geteuid() != 0) return std::nullopt;
         if (chown(rig.data.c_str(), 65534, 65534) != 0) return "cannot hand the folder to nobody";
         rig.runAs = kUnprivileged;
         return std::nullopt;
     },
     {"read-only"},
     Kept::InPlace},
    {"PrefsIsAView",
     [](Rig& rig) {
         Sql(rig.save(), "CREATE VIEW prefs AS SELECT 'Money' AS key, 0 AS kind, 5 AS value; PRAGMA user_version=1;");
         return std::optional<std::string>();
     },
     {"unexpected schema", "moved to"},
     Kept::Aside,
     false},
    {"PrefsWithoutPrimaryKey",
     [](Rig& rig) {
         Sql(rig.save(),
             "CREATE TABLE prefs(key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES('Money', 0, 5);"
             "PRAGMA user_version=1;");
         return std::optional<std::string>();
     },
     {"unexpected schema", "moved to"},
     Kept::Aside,
     false},
    {"DamagedSaveWithItsJournals",
     [](Rig& rig) {
         WriteDamagedSaveWithJournals(rig.save());
         return std::optional<std::string>();
     },
     {"malformed", "moved to"},
     Kept::Aside,
     false},
};

class SaveFault : public testing::TestWithParam<SaveCase> {};

// One line says where, why and that nothing will be kept; the game plays a whole race on a
// store in memory; nothing on disk is lost or rewritten.
TEST_P(SaveFault, PlaysOnAndKeepsTheSave) {
    const SaveCase& c = GetParam();
    Rig rig(c.name);
    if (auto skip = c.arrange(rig)) GTEST_SKIP() << *skip;
    if (HasFatalFailure()) return;
    const Bytes before = SaveBytes(rig.save());
    // The recording's header tells what the run started from.
    const fs::path out = rig.root / "out";
    fs::create_directories(out);
    fs::permissions(out, fs::perms::all);

    VornRun run = RunVorn("--headless --autoplay --races 1 --frames 40000 --seed 4 --record " +
                              (out / "run.replay").string() + " --data-dir " + rig.data.string(),
                          rig.runAs + " " + kTimeout);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ParseSummary(run.output).races, 1) << run.output;
    for (const std::string& text : c.says)
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    EXPECT_EQ(LinesWith(run.output, "preference"), 1) << run.output;
    if (c.notSaving) {
        EXPECT_EQ(LinesWith(run.output, kNotKept), 1) << run.output;
        EXPECT_NE(run.output.find(rig.save().string()), std::string::npos) << run.output;
    }
    switch (c.kept) {
        case Kept::InPlace: {
            EXPECT_TRUE(SaveBytes(rig.save()) == before) << run.output;
            EXPECT_TRUE(MovedAside(rig.data).empty());
            // Played from a copy of the save, so the player still sees their progress.
            const auto header = ReadLines(out / "run.replay");
            EXPECT_NE(std::find(header.begin(), header.end(), "level 2"), header.end()) << run.output;
            EXPECT_NE(std::find(header.begin(), header.end(), "money 500"), header.end()) << run.output;
            break;
        }
        case Kept::Aside: {
            auto moved = MovedAside(rig.data);
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(SaveBytes(moved[0]) == before) << run.output;
            EXPECT_EQ(before.size(), c.name == std::string("DamagedSaveWithItsJournals") ? 3u : 1u);
            break;
        }
        case Kept::Nothing: EXPECT_TRUE(MovedAside(rig.data).empty()); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFault, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The save opens, then stops taking writes while the game plays: the disk fills, or another
// program takes the write lock. The game says so in its summary, plays on from what it had,
// pays every race and never goes back a level; the file keeps what was committed.
struct MidRunCase {
    const char* name;
    std::optional<std::string> (*prepare)(Rig& rig);
    void (*strike)(Rig& rig);
    const char* says;
};

void PrintTo(const MidRunCase& c, std::ostream* os) { *os << c.name; }

const MidRunCase kMidRunCases[] = {
    {"DiskFills", [](Rig& rig) { return rig.MountData("1m"); }, [](Rig& rig) { rig.FillData(); }, "full"},
    {"AnotherWriterTakesTheLock", [](Rig&) { return std::optional<std::string>(); },
     [](Rig& rig) { rig.HoldWriteLock(rig.save()); }, "locked"},
};

class SaveFaultMidRun : public testing::TestWithParam<MidRunCase> {};

TEST_P(SaveFaultMidRun, SaysSoAndPlaysOnFromWhatItHad) {
    const MidRunCase& c = GetParam();
    Rig rig(c.name);
    if (auto skip = c.prepare(rig)) GTEST_SKIP() << *skip;
    WriteSave(rig.data);
    if (HasFatalFailure()) return;
    const std::string command = std::string(kTimeout) + " " + VORN_EXE +
                                " --headless --autoplay --races 6 --frames 90000 --seed 4 --data-dir " +
                                rig.data.string() + " 2>&1";
    FILE* game = popen(command.c_str(), "r");
    ASSERT_TRUE(game);
    // Struck once the game has the save open and has written to it.
    for (int i = 0; i < 400 && !fs::exists(rig.save().string() + "-wal"); ++i) usleep(10000);
    usleep(100000);
    c.strike(rig);
    VornRun run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), game)) run.output.append(buffer.data(), n);
    const int status = pclose(game);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ParseSummary(run.output).races, 6) << run.output;
    EXPECT_NE(run.output.find("saving: failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("reward 0 coins"), std::string::npos) << run.output;
    std::smatch m;
    int last = 0;
    static const std::regex race(R"(race \d+: level (\d+))");
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), race); it != std::sregex_iterator();
         ++it) {
        const int level = std::stoi((*it)[1]);
        EXPECT_GE(level, last) << run.output;
        last = level;
    }
    EXPECT_GE(last, 3) << "played from the saved level 2:\n" << run.output;
    rig.Release();
    EXPECT_GE(ReadSavedInt(rig.data, "Money").value_or(0), 500) << "a committed coin was lost";
    EXPECT_GE(ReadSavedInt(rig.data, "Level").value_or(0), 2);
    EXPECT_TRUE(MovedAside(rig.data).empty());
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFaultMidRun, testing::ValuesIn(kMidRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed between creating the table and setting its version: the save is finished, not
// thrown away.
TEST(SaveRepair, OurTableWithoutAVersionIsCompleted) {
    Rig rig("unversioned");
    Sql(rig.save(),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES('Money', 0, 321);");
    VornRun run = RunVorn("--headless --frames 30 --data-dir " + rig.data.string(), kTimeout);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LinesWith(run.output, "preference"), 0) << run.output;
    EXPECT_TRUE(MovedAside(rig.data).empty());
    EXPECT_EQ(ReadSavedInt(rig.data, "Money"), 321);
}

// Two games started together on a new folder: one plays, the other refuses with its own
// exit code, and the save holds exactly what the one that played paid.
TEST(SecondInstance, IsRefusedAndNothingIsLostOrCrossed) {
    for (int pair = 0; pair < 5; ++pair) {
        SCOPED_TRACE(pair);
        Rig rig("pair" + std::to_string(pair));
        const std::string race = std::string(kTimeout) + " " + VORN_EXE +
                                 " --headless --autoplay --races 1 --frames 40000 --data-dir " + rig.data.string() +
                                 " --seed ";
        FILE* first = popen((race + "7 2>&1").c_str(), "r");
        FILE* second = popen((race + "8 2>&1").c_str(), "r");
        ASSERT_TRUE(first && second);
        std::vector<VornRun> runs(2);
        for (auto [pipe, run] : {std::pair{first, &runs[0]}, std::pair{second, &runs[1]}}) {
            std::array<char, 4096> buffer{};
            while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
                run->output.append(buffer.data(), n);
            const int status = pclose(pipe);
            run->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        int wins = 0, losses = 0;
        for (const VornRun& run : runs) {
            ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 5) << run.output;
            if (run.exitCode == 5) {
                EXPECT_NE(run.output.find("in use by another running Vorn"), std::string::npos) << run.output;
                EXPECT_NE(run.output.find(rig.data.string()), std::string::npos) << run.output;
                continue;
            }
            RaceSummary s = ParseSummary(run.output);
            ASSERT_EQ(s.races, 1) << run.output;
            wins += s.wins;
            losses += 1 - s.wins;
        }
        EXPECT_GE(wins + losses, 1);
        EXPECT_EQ(ReadSavedInt(rig.data, "Level").value_or(0), wins);
        const long long money = ReadSavedInt(rig.data, "Money").value_or(0);
        EXPECT_GE(money, 1000LL * wins + 80LL * losses);
        EXPECT_LT(money, 1200LL * wins + 80LL * losses + 1);
        EXPECT_TRUE(MovedAside(rig.data).empty());
    }
}

// A replay plays on a scratch folder of its own, so a game holding the player's folder
// does not stop it, while a second game there is refused.
TEST(SecondInstance, AReplayIsNotStoppedByAGameOnTheSave) {
    Rig rig("replay");
    const fs::path recording = rig.root / "run.replay";
    VornRun recorded = RunVorn("--headless --frames 120 --seed 3 --record " + recording.string() + " --data-dir " +
                                   (rig.root / "recording").string(),
                               kTimeout);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    fs::create_directories(rig.root / "home" / "vorn");
    const int held = open((rig.root / "home" / "vorn" / "vorn.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const std::string home = "XDG_DATA_HOME=" + (rig.root / "home").string() + " " + kTimeout;

    VornRun replay = RunVorn("--replay " + recording.string(), home);
    VornRun game = RunVorn("--headless --frames 30", home);
    close(held);

    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(game.exitCode, 5) << game.output;
    EXPECT_NE(game.output.find("in use by another running Vorn"), std::string::npos) << game.output;
}

// Money and level stop at the top of int instead of wrapping negative.
TEST(SavedNumbers, SaturateInsteadOfWrapping) {
    struct Case {
        const char* key;
        long long saved;
    };
    for (const Case c : {Case{"Money", INT_MAX - 47}, Case{"Level", INT_MAX}}) {
        SCOPED_TRACE(c.key);
        Rig rig(std::string("saturate") + c.key);
        SeedSavedInt(rig.data, c.key, c.saved);
        VornRun run = RunVorn(
            "--headless --autoplay --races 1 --frames 40000 --seed 11 --data-dir " + rig.data.string(), kTimeout);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_EQ(ParseSummary(run.output).races, 1) << run.output;
        EXPECT_EQ(ReadSavedInt(rig.data, c.key), INT_MAX);
    }
}

}  // namespace
