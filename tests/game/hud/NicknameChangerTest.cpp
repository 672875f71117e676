#include "game/hud/NicknameChanger.h"

#include "engine/ui/InputField.h"
#include "game/racers/NicknameView.h"
#include "game/racers/Player.h"
#include "tests/game/hud/HudScene.h"

#include <map>

using namespace Engine;

struct NicknameChangerTest : HudScene {
    InputField* Field() { return Get<InputField>("StartPage/Nickname"); }
    // Clears the field and types `text` through the keyboard, then presses `finish`.
    void Edit(const std::string& text, Key finish = Key::Enter) {
        Click("StartPage/Nickname");
        EXPECT_TRUE(Field()->isFocused());
        Tap(Key::End);  // the click put the caret where it landed
        for (std::size_t i = Field()->text().size(); i > 0; --i) Tap(Key::Backspace);
        Type(text);
        Tap(finish);
    }
    std::map<std::string, std::string> BotNames() {
        std::map<std::string, std::string> names;
        for (const auto& ref : Level()->Characters())
            if (&ref->gameObject() != &Level()->Player()->gameObject())
                names[ref->gameObject().name()] = ref->Nickname()->Nickname();
        return names;
    }
};

TEST_F(NicknameChangerTest, TheFieldShowsTheSavedNickname) {
    Launch([](Zarvik::DataContainer& d) { d.SetNickname("Mira"); });
    EXPECT_EQ(Field()->text(), "Mira");
    EXPECT_EQ(TextOf("StartPage/Nickname/Text"), "Mira");
}

TEST_F(NicknameChangerTest, AnEditIsSavedAndRenamesOnlyThePlayersTag) {
    Launch();
    Seconds(0.8f);
    auto bots = BotNames();
    Edit("Zed");
    EXPECT_FALSE(Field()->isFocused());
    EXPECT_EQ(Data().Nickname(), "Zed");
    EXPECT_EQ(Level()->Player()->Nickname()->textDisplay->text, "Zed");
    EXPECT_EQ(BotNames(), bots);
}

TEST_F(NicknameChangerTest, PressingStartWhileTypingSavesTheNameFirst) {
    Launch();
    Seconds(0.8f);
    Click("StartPage/Nickname");
    Tap(Key::End);
    for (int i = 0; i < 6; ++i) Tap(Key::Backspace);
    Type("Ada");
    Click("StartPage/StartButton");
    EXPECT_EQ(Data().Nickname(), "Ada");
    EXPECT_EQ(Level()->Player()->Nickname()->Nickname(), "Ada");
}

// `saved` is what must be stored and shown after `typed` is entered over the name "Mira".
struct RefusedEdit {
    const char* name;
    std::string typed;
    std::string saved;
};
struct NicknameEdits : NicknameChangerTest, ::testing::WithParamInterface<RefusedEdit> {};

TEST_P(NicknameEdits, WhatIsSavedIsWhatTheFieldShowsAfterward) {
    Launch([](Zarvik::DataContainer& d) { d.SetNickname("Mira"); });
    Seconds(0.8f);
    Edit(GetParam().typed);
    EXPECT_EQ(Data().Nickname(), GetParam().saved);
    EXPECT_EQ(Field()->text(), GetParam().saved);
    EXPECT_EQ(Level()->Player()->Nickname()->Nickname(), GetParam().saved);
}

// Empty or blank input keeps the old name, outer spaces are trimmed, and 17 letters are cut to the
// first 12.
INSTANTIATE_TEST_SUITE_P(Texts, NicknameEdits,
                         ::testing::Values(RefusedEdit{"Empty", "", "Mira"}, RefusedEdit{"Blank", "   ", "Mira"},
                                           RefusedEdit{"Padded", "  Bo  ", "Bo"},
                                           RefusedEdit{"TooLong", "Abcdefghijklmnopq", "Abcdefghijkl"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NicknameChangerTest, TheSavedNameComesBackAfterARestart) {
    Launch();
    Seconds(0.8f);
    Edit("Zed");
    Level()->Restart();
    WaitForNewLevel();
    // The field and racer are looked up again here, because the restart replaced the level they
    // belonged to.
    EXPECT_EQ(Field()->text(), "Zed");
    EXPECT_EQ(Level()->Player()->Nickname()->Nickname(), "Zed");
}

TEST_F(NicknameChangerTest, EscapeCancelsTheEditAndSavesNothing) {
    Launch([](Zarvik::DataContainer& d) { d.SetNickname("Mira"); });
    Seconds(0.8f);
    // The field already holds "Zed" when Escape is pressed, so the old text has to be put back as
    // well as the save skipped.
    Edit("Zed", Key::Escape);
    EXPECT_FALSE(Field()->isFocused());
    EXPECT_EQ(Field()->text(), "Mira");
    EXPECT_EQ(Data().Nickname(), "Mira");
    EXPECT_EQ(Level()->Player()->Nickname()->Nickname(), "Mira");
}

// The field takes no more than it can show, and what it shows makes a tag under half a
// portrait screen wide, so two racers side by side keep their names apart.
TEST_F(NicknameChangerTest, ANameAsWideAsTheFieldTakesFitsItsTag) {
    Launch();
    Seconds(0.8f);
    Edit(std::string(12, 'W'));
    // A copy, because the next edit overwrites the saved name and this one is typed in again
    // later.
    const std::string saved = Data().Nickname();
    EXPECT_GE(saved.size(), 8u);
    EXPECT_LT(saved.size(), 12u) << "twelve wide letters overflow the field";
    // Shows that the limit depends on width as well as count: 12 letters fit here, while 12 W's do
    // not.
    Edit("Maximilianus");  // twelve letters of an ordinary name go in whole
    EXPECT_EQ(Data().Nickname(), "Maximilianus");

    Edit(saved);
    Frames();
    // The tag's size follows its text, so the layout is brought up to date before the width is
    // measured.
    world->GetSystem<Engine::UiSystem>().UpdateLayout();
    auto* tag = Level()->Player()->Nickname()->GetComponent<Engine::RectTransform>();
    EXPECT_LT(tag->rect().size().x, 720 / 2.0f);
}
