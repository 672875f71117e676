/*
 * Checks that the notice stays hidden while saving works, and appears on the first start page but
 * not after a restart when the save cannot be opened.
 */
#include "tests/game/hud/HudScene.h"

// The start page tells the player once when nothing will be saved this run.
struct UnsavedProgressNoticeTest : HudScene {
    bool NoticeShown() const {
        Engine::GameObject* notice = Find("StartPage/UnsavedNotice");
        return notice && notice->activeInHierarchy();
    }
};

TEST_F(UnsavedProgressNoticeTest, IsHiddenWhileProgressIsSaved) {
    Launch();
    Seconds(0.5f);
    ASSERT_TRUE(Shown("StartPage"));
    EXPECT_FALSE(NoticeShown());
}

TEST_F(UnsavedProgressNoticeTest, ShowsOnTheFirstStartPageOnlyWhenTheSaveCannotBeOpened) {
    // Put in place before Launch: the link points into a directory that does not exist, so the
    // database can be neither opened nor created through it.
    std::filesystem::create_symlink(data / "gone" / "prefs.sqlite", data / "prefs.sqlite");
    Launch();
    Seconds(0.5f);
    ASSERT_TRUE(Shown("StartPage"));
    EXPECT_TRUE(NoticeShown());
    EXPECT_NE(TextOf("StartPage/UnsavedNotice").find("not being saved"), std::string::npos);

    Level()->Restart();
    WaitForNewLevel();
    Seconds(0.5f);
    ASSERT_TRUE(Shown("StartPage"));
    EXPECT_FALSE(NoticeShown());
}
