/*
 * Checks the player's saved values through typed accessors over the platform's key store:
 * defaults, the stored form of booleans, and what outlives a restart. A restart is played out by
 * dropping the world, shutting the framework down, configuring it on the same folder and building
 * a new world with a data service. The last test does this after killing a child process while it
 * writes.
 */
#include "engine/platform/PrefsStore.h"
#include "framework/data/DataManager.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

using namespace Zarvik;

class DataContainerTest : public FrameworkFixture {
protected:
    DataContainerTest() { world->CreateObject("DataManager")->AddComponent<DataManager>(); }
    DataContainer& Data() { return DataManager::Instance()->DataContainer(); }
};

TEST_F(DataContainerTest, AnEmptyStoreReadsTheDefaults) {
    DataContainer& d = Data();
    EXPECT_EQ(d.AudioMasterVolume(), 1.0f);
    EXPECT_EQ(d.AudioMusicVolume(), 1.0f);
    EXPECT_EQ(d.AudioDefaultVolume(), 1.0f);
    EXPECT_FALSE(d.AudioMasterMuted());
    EXPECT_FALSE(d.AudioMusicMuted());
    EXPECT_FALSE(d.AudioDefaultMuted());
    EXPECT_TRUE(d.TapticEnabled());
    EXPECT_EQ(d.Nickname(), "Player");
    EXPECT_EQ(d.Money(), 0);
    EXPECT_EQ(d.Level(), 0);
}

TEST_F(DataContainerTest, BoolsAreStoredAsOneOrZeroAndAnyOtherNumberReadsTrue) {
    Data().SetAudioMusicMuted(true);
    // The fallback of -1 differs from both stored forms, so a missing key cannot pass for one of
    // them.
    EXPECT_EQ(Framework::Prefs().GetInt("AudioMusicMuted", -1), 1);
    Data().SetTapticEnabled(false);
    EXPECT_EQ(Framework::Prefs().GetInt("TapticEnabled", -1), 0);
    // Written past the container, which itself stores 1 or 0.
    Framework::Prefs().SetInt("AudioMusicMuted", 5);
    EXPECT_TRUE(Data().AudioMusicMuted());
}

TEST_F(DataContainerTest, AnEmptyNicknameIsKeptNotReplacedByTheDefault) {
    Data().SetNickname("");
    EXPECT_EQ(Data().Nickname(), "");
}

TEST_F(DataContainerTest, ValuesSurviveARestart) {
    Data().SetMoney(120);
    Data().SetLevel(4);
    Data().SetAudioDefaultVolume(0.3f);
    world.reset();
    Framework::Shutdown();
    Framework::Configure({dir.Path()});
    world = std::make_unique<Engine::World>();
    world->CreateObject("DataManager")->AddComponent<DataManager>();
    EXPECT_EQ(Data().Money(), 120);
    EXPECT_EQ(Data().Level(), 4);
    EXPECT_FLOAT_EQ(Data().AudioDefaultVolume(), 0.3f);
}

TEST_F(DataContainerTest, TheBuiltInKeysComeFirstAndAloneWithoutConfiguredOnes) {
    std::vector<CustomPrefsKey> keys = CustomPrefsSettings{}.GetKeys();
    ASSERT_EQ(keys.size(), 7u);
    // The list follows the enum, so a position doubles as a PrefsKey value.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].name, PrefsKeyName(static_cast<PrefsKey>(i)));
    EXPECT_EQ(keys[6].defaultValueInt, 1);
    // A boolean has no store type of its own: it reports bool but is kept as an Int.
    EXPECT_EQ(keys[3].PrefsType(), "Int");
    EXPECT_EQ(keys[3].TypeAsString(), "bool");
}

TEST_F(DataContainerTest, AKilledWriterLosesNoAcknowledgedWrite) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Each number is reported only after SetMoney has returned, so a reported number counts as
        // saved. The loop runs until the kill or a failed pipe write.
        for (int i = 1;; ++i) {
            Data().SetMoney(i);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // With this end still open, the reads after the kill would wait forever for the end of the
    // pipe.
    close(pipeFds[1]);
    int acknowledged = 0, value = 0;
    while (acknowledged < 500 && read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    kill(child, SIGKILL);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    // The pipe has been drained by now, so the last report sent before the kill is known.
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);

    world.reset();
    Framework::Shutdown();
    Framework::Configure({dir.Path()});
    world = std::make_unique<Engine::World>();
    world->CreateObject("DataManager")->AddComponent<DataManager>();
    // The store may be one ahead, because the kill can land between the save and its report: 501
    // saved, 500 reported.
    EXPECT_GE(Data().Money(), acknowledged);
    EXPECT_GE(acknowledged, 500);
}
