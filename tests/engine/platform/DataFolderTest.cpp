/*
 * Covers how the data folder is chosen, how it is created, and how a lock keeps a second game out
 * of it. Choose is tested as a pure function of three strings, Resolve against real temporary
 * folders and the environment, and the lock by acquiring it twice.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/DataFolderLock.h"
#include "tests/engine/platform/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using Engine::DataFolder;

namespace {

TEST(DataFolderTest, ChoosesOverrideThenXdgThenHome) {
    struct Case {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An override wins even when relative, but a relative XDG path is passed over in favour of the
    // home folder. Only the last two sources get the game's own subfolder appended, and with
    // nothing set the answer is empty.
    const Case cases[] = {
        {"/custom", "/xdg", "/home/u", "/custom"},
        {"relative/dir", "/xdg", "/home/u", "relative/dir"},
        {"", "/xdg", "/home/u", "/xdg/vorn"},
        {"", "", "/home/u", "/home/u/.local/share/vorn"},
        {"", "not/absolute", "/home/u", "/home/u/.local/share/vorn"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.overrideDir) + "|" + c.xdg + "|" + c.home);
        EXPECT_EQ(DataFolder::Choose(c.overrideDir, c.xdg, c.home), c.expected);
    }
}

TEST(DataFolderTest, ResolveCreatesTheFolderWithParents) {
    TempDir dir;
    const auto wanted = dir / "a" / "b" / "vorn";
    const DataFolder::Result result = DataFolder::Resolve(wanted.string());
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(DataFolder::Resolve(wanted.string()).ok());  // existing is fine
}

TEST(DataFolderTest, ResolveReadsXdgDataHome) {
    TempDir dir;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    const DataFolder::Result result = DataFolder::Resolve();
    // Restored before the assertions, as a failing ASSERT leaves the test at once and would leak
    // the change into later tests. A variable that was absent is removed, not set to empty.
    previous ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, dir / "vorn");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "vorn"));
}

TEST(DataFolderTest, ResolveExplainsAFolderThatCannotBeMade) {
    TempDir dir;
    std::ofstream(dir / "file") << "x";
    // The first path is itself a file; the second would need a file as its parent folder.
    for (const auto& blocked : {dir / "file", dir / "file" / "vorn"}) {
        const DataFolder::Result result = DataFolder::Resolve(blocked.string());
        EXPECT_FALSE(result.ok());
        EXPECT_THAT(result.error, testing::HasSubstr(blocked.string()));
    }
}

// One game per data folder: a second lock on it is refused, with the folder named, until
// the first is released.
TEST(DataFolderLockTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    {
        auto first = Engine::DataFolderLock::Acquire(dir.Path());
        EXPECT_FALSE(first.HeldElsewhere());
        // Both locks are taken in one process, so a lock that counts per process would wrongly let
        // the second through.
        auto second = Engine::DataFolderLock::Acquire(dir.Path());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_THAT(second.Problem(), testing::HasSubstr(dir.Path().string()));
    }
    // The locks went out of scope above, which is all it takes to release them.
    EXPECT_FALSE(Engine::DataFolderLock::Acquire(dir.Path()).HeldElsewhere());
    // A folder that cannot be locked because it does not exist must not be mistaken for one in
    // use.
    EXPECT_FALSE(Engine::DataFolderLock::Acquire(dir / "missing").HeldElsewhere());
}

}  // namespace
