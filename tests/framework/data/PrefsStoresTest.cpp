/*
 * Exercises two preference stores over one platform key store: a plain one, and a checked one that
 * keeps a checksum and a table index beside the value. A checked read gives the caller's default
 * when the value no longer fits its checksum. Tests write through one layer and read or edit
 * through another, which is how outside changes are played out. Later tests cover which store a
 * key is routed to, and how the framework starts when the save file is damaged or cannot be
 * opened.
 */
#include "engine/platform/PrefsStore.h"
#include "framework/data/DataManager.h"
#include "framework/data/EncryptedPrefsManager.h"
#include "framework/json/JsonManager.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <fstream>
#include <regex>

using namespace Zarvik;

class PrefsStoresTest : public FrameworkFixture {
protected:
    PrefsStoresTest() {
        world->CreateObject("JsonManager")->AddComponent<JsonManager>();
        world->CreateObject("DataManager")->AddComponent<DataManager>();
        data = DataManager::Instance();
    }
    Engine::PrefsStore& Platform() { return Framework::Prefs(); }

    // Belongs to the world and is invalid once that is reset; the test that rebuilds the world
    // fetches its own.
    IDataManager* data = nullptr;
};

TEST_F(PrefsStoresTest, ACheckedWriteStoresTheValueItsChecksumAndTheTableIndex) {
    IPrefsManager& store = data->EncryptedPrefsManager();
    store.SetInt(PrefsKey::Money, 250);
    // The value is stored in readable form under its ordinary key, with the checksum beside it.
    EXPECT_EQ(Platform().GetInt("Money", -1), 250);
    EXPECT_TRUE(std::regex_match(Platform().GetString("Money_encryption_check"), std::regex("[0-9a-f]{32}")));
    int index = Platform().GetInt("Money_used_key", -1);
    EXPECT_GE(index, 0);
    EXPECT_LE(index, 9);
    EXPECT_EQ(store.GetInt(PrefsKey::Money, 7), 250);
}

TEST_F(PrefsStoresTest, DataWrittenByAnEarlierBuildStillReads) {
    // The key material is part of the stored format: these were written by an earlier run.
    Platform().SetInt("Money", 250);
    Platform().SetString("Money_encryption_check", "44a1aee4c968b62cd03ddcc8a2609c03");
    Platform().SetInt("Money_used_key", 3);
    // If the table or the way the checksum is built changed, this would read 7 instead of 250.
    EXPECT_EQ(data->EncryptedPrefsManager().GetInt(PrefsKey::Money, 7), 250);
}

TEST_F(PrefsStoresTest, AValueEditedOutsideTheGameReadsTheCallersDefault) {
    IPrefsManager& store = data->EncryptedPrefsManager();
    store.SetInt(PrefsKey::Money, 250);
    // The edit leaves the checksum of 250 in place, so the two no longer agree.
    Platform().SetInt("Money", 251);
    EXPECT_EQ(store.GetInt(PrefsKey::Money, 7), 7);
    EXPECT_EQ(store.GetInt(PrefsKey::Money), 0);

    store.SetInt(PrefsKey::Level, 3);
    // An index outside 0 to 9 has to end in the default too, and must not be used to look into the
    // table.
    Platform().SetInt("Level_used_key", 12);
    EXPECT_EQ(store.GetInt(PrefsKey::Level, -1), -1);

    EXPECT_EQ(store.GetString(PrefsKey::Nickname, "x"), "x");
}

TEST_F(PrefsStoresTest, FloatsAreCheckedToTheThousandth) {
    struct Case {
        float edited;
        float expected;
    };
    // 0.251f times 1000 in single precision is just below 251, so it still shares 0.25's checksum.
    for (Case c : {Case{0.2504f, 0.2504f}, Case{0.251f, 0.251f}, Case{0.252f, -1.0f}, Case{0.2499f, -1.0f}}) {
        // Written anew for each case because the edit replaces it. The checksum of 0.25 covers
        // 250; 0.2504 also gives 250 and reads back as edited, while 0.252 gives 252 and 0.2499
        // gives 249, so both fall back to -1.
        data->EncryptedPrefsManager().SetFloat(PrefsKey::AudioMusicVolume, 0.25f);
        Platform().SetFloat("AudioMusicVolume", c.edited);
        EXPECT_FLOAT_EQ(data->EncryptedPrefsManager().GetFloat(PrefsKey::AudioMusicVolume, -1.0f), c.expected)
            << c.edited;
    }
    // The text is the value times 1000, rounded down and not towards zero: -0.5 becomes -1, and
    // about 1234567.8 becomes 1234567.
    EXPECT_EQ(EncryptedPrefsManager::FloatText(-0.0005f), "-1");
    EXPECT_EQ(EncryptedPrefsManager::FloatText(1234.5678f), "1234567");
    EXPECT_EQ(EncryptedPrefsManager::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(PrefsStoresTest, DeleteKeyRemovesAllThreeKeysAndClearErasesEverything) {
    IPrefsManager& checked = data->EncryptedPrefsManager();
    IPrefsManager& plain = data->DefaultPrefsManager();
    checked.SetString(PrefsKey::Nickname, "Ann");
    checked.DeleteKey(PrefsKey::Nickname);
    for (const char* key : {"Nickname", "Nickname_encryption_check", "Nickname_used_key"})
        EXPECT_FALSE(Platform().HasKey(key)) << key;
    EXPECT_FALSE(checked.HasKey(PrefsKey::Nickname));
    // Both stores look at the same platform key, so a delete through one shows in the other.
    EXPECT_FALSE(plain.HasKey(PrefsKey::Nickname));

    // Clear on either store empties the whole platform store, including the other's keys and one
    // that neither wrote. The keys are written again on each pass because the previous Clear
    // removed them.
    for (IPrefsManager* store : {&checked, &plain}) {
        checked.SetInt(PrefsKey::Money, 1);
        plain.SetInt(PrefsKey::Level, 2);
        Platform().SetInt("Zarvik.Analytics.WasAnalyticsAlreadyLaunched", 1);
        store->Clear();
        for (const char* key : {"Money", "Money_encryption_check", "Money_used_key", "Level",
                                "Zarvik.Analytics.WasAnalyticsAlreadyLaunched"})
            EXPECT_FALSE(Platform().HasKey(key)) << key;
    }
}

TEST_F(PrefsStoresTest, KeysMapToTheStoreTheirConfigurationNames) {
    world.reset();
    settings = std::make_shared<ZarvikSettings>();
    world = std::make_unique<Engine::World>();
    // The last argument picks the store: false for the plain one, true for the checked one.
    settings->customPrefs.keys = {CustomPrefsKey::GetString("Nickname", "Player", false),
                                  CustomPrefsKey::GetInt("Money", 0, true)};
    ZarvikSettings::SetInstance(settings);
    world->CreateObject("DataManager")->AddComponent<DataManager>();
    auto* manager = static_cast<DataManager*>(DataManager::Instance());
    EXPECT_EQ(manager->GetManager(PrefsKey::Nickname), &manager->DefaultPrefsManager());
    EXPECT_EQ(manager->GetManager(PrefsKey::Money), &manager->EncryptedPrefsManager());
    // A key missing from the configuration has no store, so callers must expect null.
    EXPECT_EQ(manager->GetManager(PrefsKey::Level), nullptr);
    EXPECT_EQ(manager->GetManager(PrefsContainerType::Encrypted), &manager->EncryptedPrefsManager());
}

TEST_F(PrefsStoresTest, ASecondDataManagerDestroysItsOwnObject) {
    world->CreateObject("DataManager2")->AddComponent<DataManager>();
    Frames();
    EXPECT_EQ(world->FindObject("DataManager2"), nullptr);
    EXPECT_EQ(DataManager::Instance(), data);
}

TEST_F(PrefsStoresTest, ACorruptFileIsKeptAsideAndTheGameStartsWithDefaults) {
    data->DataContainer().SetMoney(99);
    // The data service stays alive while the store is closed and opened again, so it must reach
    // the current store on each use and not hold on to the old one.
    Framework::Shutdown();
    std::ofstream(dir / Engine::PrefsStore::FileName, std::ios::trunc) << "this is not a database, it was damaged";
    Framework::Configure({dir.Path()});
    EXPECT_EQ(data->DataContainer().Money(), 0);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "moved to"));
    int asideFiles = 0;
    // The damaged file is kept under a new name, so the player's data is not deleted.
    for (auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++asideFiles;
    EXPECT_EQ(asideFiles, 1);
}

// A save that cannot be opened is said once, with where and why; the game plays on in
// memory, and the player is told once.
TEST_F(PrefsStoresTest, AnUnusableSaveIsLoggedOnceAndTheGamePlaysOnInMemory) {
    Framework::Shutdown();
    const auto save = dir / Engine::PrefsStore::FileName;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save.string() + suffix);
    // The link's target lies in a folder that does not exist, so opening fails although something
    // is there under the save's name.
    std::filesystem::create_symlink(dir / "gone" / "prefs.sqlite", save);
    // From here on, exactly one record may appear, even though values are written and read
    // afterwards.
    logs.Clear();
    Framework::Configure({dir.Path()});

    data->DataContainer().SetMoney(40);
    EXPECT_EQ(data->DataContainer().Money(), 40);
    EXPECT_FALSE(Platform().Persistent());
    ASSERT_EQ(logs.Records().size(), 1u);
    const std::string& line = logs.Records()[0].message;
    EXPECT_EQ(logs.Records()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(line.find(save.string()), std::string::npos) << line;
    EXPECT_NE(line.find("symbolic link"), std::string::npos) << line;
    EXPECT_NE(line.find("progress will not be kept this run"), std::string::npos) << line;
    EXPECT_EQ(Framework::UnsavedReason().empty(), false);
    // Taking the notice also uses it up, so a second request gets false.
    EXPECT_TRUE(Framework::TakeUnsavedNotice());
    EXPECT_FALSE(Framework::TakeUnsavedNotice());
    // A failed start must leave what it found in place.
    EXPECT_TRUE(std::filesystem::is_symlink(save));

    std::filesystem::remove(save);
    // Called without a Shutdown first: it has to replace the in-memory store and reset the unsaved
    // state.
    Framework::Configure({dir.Path()});
    EXPECT_TRUE(Platform().Persistent());
    EXPECT_TRUE(Framework::UnsavedReason().empty());
    EXPECT_FALSE(Framework::TakeUnsavedNotice());
}
