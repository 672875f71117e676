// The real game against damaged inputs it must refuse or work round: saves, lock files and
// journals that are not files, planted numbers, media cut short or flipped, data nested or
// sized past any need, replays edited by hand. Each run is bounded, and says what and where.
#include "RunVorn.h"
#include "SavedRace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kSeconds = 30;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The save and its journals, by suffix, where each is a regular file.
std::map<std::string, std::string> SaveBytes(const fs::path& data) {
    std::map<std::string, std::string> bytes;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = data / (std::string("prefs.sqlite") + suffix);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) bytes[suffix] = ReadAll(file);
    }
    return bytes;
}

// A save the game wrote itself, then Money and Level set as given.
void WriteSave(const fs::path& data, long long money, long long level) {
    VornRun first = RunVornWithin(kSeconds, "--headless --frames 5 --data-dir " + data.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    SeedSavedInt(data, "Money", money);
    SeedSavedInt(data, "Level", level);
}

void Loop(const fs::path& file) {
    fs::remove(file);
    fs::create_symlink(file.filename(), file);
}

struct SaveCase {
    const char* name;
    std::function<std::optional<std::string>(const fs::path& root, const fs::path& data)> arrange;
    int exitCode;
    std::vector<std::string> says;
    bool notSaving;  // the summary's "saving: failed" line
    // Lines the recording's header must hold: what the run started from.
    std::vector<std::string> started = {};
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

const SaveCase kSaveCases[] = {
    {"LockFileADanglingLink",
     [](const fs::path& root, const fs::path& data) {
         WriteSave(data, 500, 2);
         fs::remove(data / "vorn.lock");
         fs::create_symlink(root / "gone" / "vorn.lock", data / "vorn.lock");
         return std::optional<std::string>();
     },
     5,
     {"cannot be locked", "vorn.lock cannot be opened"},
     false},
    {"LockFileWithoutPermissions",
     [](const fs::path&, const fs::path& data) -> std::optional<std::string> {
         WriteSave(data, 500, 2);
         fs::permissions(data / "vorn.lock", fs::perms::none);
         if (geteuid() != 0) return std::nullopt;
         // Modes do not bind root: the game runs as nobody on a folder that is nobody's.
         for (const auto& entry : fs::recursive_directory_iterator(data))
             if (chown(entry.path().c_str(), 65534, 65534) != 0) return "cannot hand the save to nobody";
         if (chown(data.c_str(), 65534, 65534) != 0) return "cannot hand the folder to nobody";
         return std::nullopt;
     },
     5,
     {"cannot be locked", "Permission denied"},
     false},
    {"ShmIsAFolder",
     [](const fs::path&, const fs::path& data) {
         WriteSave(data, 500, 2);
         fs::remove(data / "prefs.sqlite-shm");
         fs::create_directory(data / "prefs.sqlite-shm");
         return std::optional<std::string>();
     },
     0,
     {"prefs.sqlite-shm is a folder, not a regular file"},
     true},
    {"WalIsALoopOfLinks",
     [](const fs::path&, const fs::path& data) {
         WriteSave(data, 500, 2);
         Loop(data / "prefs.sqlite-wal");
         return std::optional<std::string>();
     },
     0,
     {"prefs.sqlite-wal cannot be opened: a loop of symbolic links"},
     true},
    {"SaveIsANamedPipe",
     [](const fs::path&, const fs::path& data) {
         mkfifo((data / "prefs.sqlite").c_str(), 0600);
         return std::optional<std::string>();
     },
     0,
     {"prefs.sqlite is a named pipe, not a regular file"},
     true},
    {"ShmIsANamedPipe",
     [](const fs::path&, const fs::path& data) {
         WriteSave(data, 500, 2);
         fs::remove(data / "prefs.sqlite-shm");
         mkfifo((data / "prefs.sqlite-shm").c_str(), 0600);
         return std::optional<std::string>();
     },
     0,
     {"prefs.sqlite-shm is a named pipe"},
     true},
    {"EventsIsANamedPipe",
     [](const fs::path&, const fs::path& data) {
         WriteSave(data, 500, 2);
         mkfifo((data / "events.jsonl").c_str(), 0600);
         return std::optional<std::string>();
     },
     0,
     {},
     false,
     {"money 500", "level 2"}},
    {"NegativeMoneyAndLevel",
     [](const fs::path&, const fs::path& data) {
         WriteSave(data, -500, -4);
         return std::optional<std::string>();
     },
     0,
     {},
     false,
     {"money 0", "level 0"}},
    {"MoneyWiderThanAnInt",
     [](const fs::path&, const fs::path& data) {
         WriteSave(data, 1LL << 40, 2);
         return std::optional<std::string>();
     },
     0,
     {},
     false,
     {"money 2147483647", "level 2"}},
};

class DamagedSave : public testing::TestWithParam<SaveCase> {};

// Started on the damaged folder for 30 frames: the exit code, the message naming the file,
// where the run started from, and the save's bytes as they were.
TEST_P(DamagedSave, RefusesOrPlaysOnKeepingTheSave) {
    const SaveCase& c = GetParam();
    const fs::path root = FreshFolder(std::string("damaged-save-") + c.name);
    const fs::path data = root / "data";
    fs::create_directories(data);
    fs::permissions(root, fs::perms::all);
    auto skip = c.arrange(root, data);
    if (skip) GTEST_SKIP() << *skip;
    if (HasFatalFailure()) return;
    const auto before = SaveBytes(data);
    const std::string runAs = std::string(c.name) == "LockFileWithoutPermissions" && geteuid() == 0
                                  ? "setpriv --reuid=nobody --regid=nogroup --clear-groups"
                                  : "";

    VornRun run = RunVornWithin(
        kSeconds, "--headless --frames 30 --record " + (root / "run.replay").string() + " --data-dir " + data.string(),
        runAs);

    ASSERT_NE(run.exitCode, kTimedOut) << "still running after " << kSeconds << " s:\n" << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& text : c.says) EXPECT_NE(run.output.find(text), std::string::npos) << text;
    if (c.exitCode == 5) {
        EXPECT_NE(run.output.find(data.string()), std::string::npos) << run.output;
    }
    EXPECT_EQ(run.output.find("saving: failed") != std::string::npos, c.notSaving) << run.output;
    const auto header = ReadLines(root / "run.replay");
    for (const std::string& line : c.started)
        EXPECT_NE(std::find(header.begin(), header.end(), line), header.end()) << line << "\n" << run.output;
    EXPECT_TRUE(SaveBytes(data) == before) << "the save must be left as it was\n" << run.output;
    std::error_code ignored;
    fs::permissions(data / "vorn.lock", fs::perms::owner_all, ignored);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSave, testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder path past SQLite's limit is named as such instead of "No such file or directory".
TEST(DamagedSavePath, TooLongForSqliteIsSaidAndPlaysOn) {
    const fs::path root = FreshFolder("long-path");
    fs::path data = root;
    while (data.string().size() < 520) data /= std::string(60, 'd');
    fs::create_directories(data);
    VornRun run = RunVornWithin(kSeconds, "--headless --frames 30 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("bytes long, and SQLite opens at most"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("saving: failed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("No such file or directory"), std::string::npos) << run.output;
    fs::remove_all(root);
}

void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json doc = json::parse(std::ifstream(file));
    edit(doc);
    Write(file, doc.dump(1));
}

// The first object named `name`, anywhere in the tree.
json* Named(json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    if (node.is_structured())
        for (auto& child : node)
            if (json* found = Named(child, name)) return found;
    return nullptr;
}

void Flip(const fs::path& file, std::size_t from, std::size_t count) {
    std::string bytes = ReadAll(file);
    for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    Write(file, bytes);
}

void SetLittleEndian(const fs::path& file, std::size_t at, std::uint32_t value, int bytes) {
    std::string data = ReadAll(file);
    for (int i = 0; i < bytes; ++i) data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    Write(file, data);
}

struct AssetCase {
    const char* name;
    std::function<void(const fs::path& assets)> damage;
    std::vector<std::string> says;
};

void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.name; }

const fs::path kLevels = "resources/LevelSettings.json";

const AssetCase kAssetCases[] = {
    {"JsonNestedDeep",
     [](const fs::path& a) { Write(a / kLevels, std::string(300000, '[') + std::string(300000, ']')); },
     {"LevelSettings.json", "nested at most 256 deep"}},
    {"OggCutInHalf",
     [](const fs::path& a) { fs::resize_file(a / "audio/lose.ogg", fs::file_size(a / "audio/lose.ogg") / 2); },
     {"audio/lose.ogg"}},
    {"OggWithFlippedBytes",
     [](const fs::path& a) { Flip(a / "audio/lose.ogg", 4000, 64); },
     {"audio/lose.ogg", "the checksum of the Ogg page"}},
    {"WavCutShort",
     [](const fs::path& a) {
         fs::resize_file(a / "audio/collide_2.wav", fs::file_size(a / "audio/collide_2.wav") / 2);
     },
     {"audio/collide_2.wav", "WAV chunk 'data'", "claims"}},
    {"WavOfFourGigabytes",
     [](const fs::path& a) { SetLittleEndian(a / "audio/collide_2.wav", 40, 0xFFFFFFF0u, 4); },
     {"audio/collide_2.wav", "claims 4294967280 bytes"}},
    {"WavOfSevenBitSamples",
     [](const fs::path& a) { SetLittleEndian(a / "audio/collide_2.wav", 34, 7, 2); },
     {"audio/collide_2.wav", "7 bits a sample"}},
    {"PngWithABadHeaderChecksum",
     [](const fs::path& a) { Flip(a / "sprites/coin.png", 29, 1); },
     {"sprites/coin.png", "checksum of chunk IHDR"}},
    {"LinkOutOfTheAssetFolder",
     [](const fs::path& a) {
         fs::copy_file(a / "sprites/coin.png", a.parent_path() / "outside.png");
         fs::remove(a / "sprites/coin.png");
         fs::create_symlink(a.parent_path() / "outside.png", a / "sprites/coin.png");
     },
     {"sprites/coin.png", "a file inside the asset folder", "outside.png"}},
    {"HugeFloat",
     [](const fs::path& a) {
         EditJson(a / "levels/Level1.json", [](json& j) { (*Named(j, "Bridge0"))["position"][0] = 1e30; });
     },
     {"levels/Level1.json", "/position: expected an array of 3 numbers, each a number of at most 1e6"}},
    {"BridgeMovedThreeBillionMetres",
     [](const fs::path& a) {
         EditJson(a / "levels/Level2.json", [](json& j) { (*Named(j, "Bridge0"))["position"][0] = 3e9; });
     },
     {"levels/Level2.json", "at most 1e6"}},
    {"BridgeMovedOffItsIslands",
     [](const fs::path& a) {
         EditJson(a / "levels/Level2.json", [](json& j) { (*Named(j, "Bridge0"))["position"][0] = 500; });
     },
     {"Level2", "Bridge0"}},
    {"VeryLongNickname",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) { j["nicknames"][0] = std::string(100000, 'n'); }); },
     {"LevelSettings.json: /nicknames/0: expected a text of at most 4096 bytes"}},
    {"LevelPathMissing",
     [](const fs::path& a) { EditJson(a / kLevels, [](json& j) {
                                 j["levels"][1] = {{"template", "levels/Nope"}};
                             }); },
     {"LevelSettings.json", "/levels/1", "levels/Nope"}},
};

class DamagedAssets : public testing::TestWithParam<AssetCase> {};

TEST_P(DamagedAssets, StopAtStartNamingTheFile) {
    const fs::path root = FreshFolder(std::string("damaged-assets-") + GetParam().name);
    fs::copy(VORN_SOURCE_DIR "/assets", root / "assets", fs::copy_options::recursive);
    GetParam().damage(root / "assets");
    VornRun run = RunVornWithin(kSeconds, "--headless --autoplay --frames 600 --assets " + (root / "assets").string() +
                                              " --data-dir " + (root / "data").string());
    ASSERT_NE(run.exitCode, kTimedOut) << run.output;
    EXPECT_EQ(run.exitCode, 3) << run.output;
    for (const std::string& text : GetParam().says) EXPECT_NE(run.output.find(text), std::string::npos) << text;
    EXPECT_EQ(run.output.find("races:"), std::string::npos) << "nothing plays:\n" << run.output;
    EXPECT_EQ(ReadSavedInt(root / "data", "Money"), std::nullopt) << "nothing is saved";
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Assets, DamagedAssets, testing::ValuesIn(kAssetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One short recording for every replay case.
class DamagedReplay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = FreshFolder("damaged-replay");
        file = folder / "run.replay";
        recording = RunVornWithin(60, "--headless --autoplay --frames 400 --seed 3 --record " + file.string() +
                                          " --data-dir " + (folder / "recorded").string());
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    void SetUp() override { ASSERT_EQ(recording.exitCode, 0) << recording.output; }

    static VornRun Play(const std::vector<std::string>& lines, const std::string& name) {
        const fs::path edited = folder / (name + ".replay");
        std::ofstream out(edited);
        for (const std::string& line : lines) out << line << '\n';
        out.close();
        return RunVornWithin(kSeconds, "--replay " + edited.string());
    }
    static std::size_t FirstFrame(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("axes ", 0) == 0) return i + 1;
        return 0;
    }

    static inline fs::path folder, file;
    static inline VornRun recording;
};

// A nickname or a press leaves the racers where they were; the inputs' digest still sees them.
TEST_F(DamagedReplay, EditedInputsLeaveTheRecording) {
    using Edit = std::function<void(std::vector<std::string>&)>;
    const std::vector<std::string> lines = ReadLines(file);
    const std::size_t first = FirstFrame(lines);
    ASSERT_GT(first, 0u);
    struct Case {
        const char* name;
        Edit edit;
    };
    const Case cases[] = {
        {"nickname",
         [](auto& l) {
             for (auto& line : l)
                 if (line.rfind("nickname ", 0) == 0) line = "nickname Mallory";
         }},
        {"press-added", [first](auto& l) { l[first + 3] += " press"; }},
        {"press-removed",
         [](auto& l) {
             for (auto& line : l)
                 if (line.size() > 6 && line.compare(line.size() - 6, 6, " press") == 0) {
                     line.resize(line.size() - 6);
                     return;
                 }
             FAIL() << "the recording holds no press";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto edited = lines;
        c.edit(edited);
        VornRun run = Play(edited, c.name);
        EXPECT_EQ(run.exitCode, 4) << run.output;
        EXPECT_NE(run.output.find("the nickname or the presses are not those recorded"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("matches the recording"), std::string::npos) << run.output;
    }
}

TEST_F(DamagedReplay, AVersionTwoFilePlaysSayingWhatItCannotCheck) {
    auto lines = ReadLines(file);
    lines[0] = "vorn-replay 2";
    lines.back() = lines.back().substr(0, lines.back().rfind(' '));
    VornRun run = Play(lines, "v2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("matches the recording; not checked: a version 2 file records no digest"),
              std::string::npos)
        << run.output;
}

// A sparse file of 2 GB, one line of NULs after the header: refused by its size before it is
// read; a long line within that size is refused as the reader comes to it (RaceAfterRaceTest).
TEST_F(DamagedReplay, AHugeSparseFileIsRefusedInBoundedMemory) {
    const fs::path sparse = folder / "sparse.replay";
    Write(sparse, "vorn-replay 3\nseed 3\nlevel 0\nmoney 0\nnickname Player\naxes pilot\n");
    fs::resize_file(sparse, 2ull << 30);
    VornRun run = RunVornWithin(kSeconds, "--replay " + sparse.string());
    ASSERT_NE(run.exitCode, kTimedOut) << run.output.substr(0, 2000);
    EXPECT_EQ(run.exitCode, 3) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find(sparse.string() + ": 2147483648 bytes, more than the 268435456"), std::string::npos)
        << run.output.substr(0, 2000);
    EXPECT_LT(run.output.size(), 2000u);
    fs::remove(sparse);
}

}  // namespace
