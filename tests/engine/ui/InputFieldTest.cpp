/*
 * Drives an input field through simulated clicks, keys and typed text, and checks its text, its
 * focus and the events it raises. The fixture builds the field with a label and a placeholder and
 * records onValueChanged and onEndEdit in two vectors. A click gives focus, typed text then edits
 * the field, and Enter or a press elsewhere commits the edit, while Escape takes it back. Further
 * tests cover length and width limits, the caret and highlight, and how a focused field keeps keys
 * from steering the game.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
struct Field : UiFixture {
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;

    void SetUp() override {
        GameObject* o = Box("Field", nullptr, {0, 0}, {300, 60});
        label = Box("Text", o, {0, 0}, {300, 60}, false)->AddComponent<Text>();
        placeholder = Box("Placeholder", o, {0, 0}, {300, 60}, false)->AddComponent<Text>();
        field = o->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = placeholder;
        // Both handlers capture this and write to the fixture's vectors, which is why TearDown has
        // to clear them.
        field->onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
    }
    // The world outlives this fixture's vectors; a field ending its edit on teardown must not reach them.
    void TearDown() override {
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }
    // The whole string arrives in one frame, so an accepted call adds one entry to changes, not
    // one per letter.
    void Type(const std::string& utf8) {
        input().AddText(utf8);
        Frames();
    }
};
}  // namespace

TEST_F(Field, ClickFocusesTypingEditsAndEnterEnds) {
    Type("ignored");  // not focused yet
    Click({0, 0});
    EXPECT_TRUE(field->isFocused());
    Type("Zoë");
    Tap(Key::Backspace);  // removes the two-byte ë whole
    Type("e!");
    EXPECT_EQ(label->text, "Zoe!");
    EXPECT_FALSE(placeholder->enabled());
    Tap(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    // The text typed before the click is absent: it was dropped, not kept until the field got
    // focus.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zo", "Zoe!"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Zoe!"});
}

TEST_F(Field, SpaceTypedIntoAFocusedFieldDoesNotSubmit) {
    Click({0, 0});
    // A space bar press produces both a key and a character, so both are sent in the same frame;
    // the key must not end the edit.
    input().SetKey(Key::Space, true);
    Type(" ");
    EXPECT_EQ(field->text(), " ");
    EXPECT_TRUE(field->isFocused());
}

TEST_F(Field, CharacterLimitCountsCodePoints) {
    field->characterLimit = 3;
    Click({0, 0});
    // Four code points but seven bytes, since ñ takes two. A limit of 3 keeps "ñañ", which is five
    // bytes, so counting bytes would cut too early.
    Type("ñañu");
    EXPECT_EQ(field->text(), "ñañ");
    // The limit holds for text set from code as well as for typing.
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(Field, PressElsewhereEndsTheEditOnce) {
    Click({0, 0});
    Type("x");
    Click({0, 400});
    // The edit ended with the previous click, so this one must not add a second entry to ends.
    Click({0, 450});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"x"});
}

TEST_F(Field, EmptyTextShowsThePlaceholder) {
    field->SetText("Racer");
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"Racer", ""}));
}

TEST_F(Field, EscapeCancelsTheEditAndRestoresTheOldText) {
    // Sets the starting text without an entry in changes.
    field->SetTextWithoutNotify("Mira");
    Click({0, 0});
    Tap(Key::Backspace);
    Type("é");
    EXPECT_EQ(field->text(), "Miré");
    input().SetKey(Key::Escape, true);
    Frames();
    // Text focus outlasts the frame in which Escape goes down, so game code reading that same
    // press can still tell it belongs to the field.
    EXPECT_TRUE(input().TextFocus()) << "the Escape that cancels is the field's, not the game's";
    input().SetKey(Key::Escape, false);
    Frames();
    EXPECT_FALSE(input().TextFocus());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Mira");
    EXPECT_EQ(label->text, "Mira");
    EXPECT_TRUE(ends.empty()) << "a cancelled edit commits nothing";
    // Restoring the text is announced as a change, so a listener that followed the typing ends up
    // with the old text too.
    EXPECT_EQ(changes.back(), "Mira");

    Click({0, 0});  // the next edit starts from the restored text
    Type("!");
    Tap(Key::Enter);
    EXPECT_EQ(ends, std::vector<std::string>{"Mira!"});
}

TEST_F(Field, FocusShowsTheHighlightAndABlinkingCaretAfterTheText) {
    GameObject* highlight = Box("Focus", &field->gameObject(), {0, 0}, {300, 60});
    GameObject* caret = Box("Caret", &label->gameObject(), {0, 0}, {4, 40});
    field->focusHighlight = highlight->GetComponent<RectTransform>();
    field->caret = caret->GetComponent<RectTransform>();
    Click({0, 0});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_TRUE(caret->activeSelf());
    EXPECT_FALSE(placeholder->enabled()) << "the caret stands where the placeholder was";

    Type("WWW");
    float width = world.GetSystem<UiSystem>().MeasureText("WWW", label->fontSize, label->bold).x;
    // Guards the next check: with a width near zero, a caret that never moved could pass it.
    ASSERT_GT(width, 20);
    EXPECT_NEAR(field->caret->anchoredPosition.x, width / 2 + 3, 0.5f) << "centred text: half its width right";

    // The rate is the length of one phase, so a full off and on cycle takes twice as long.
    Seconds(field->caretBlinkRate);
    EXPECT_FALSE(caret->activeSelf()) << "blinks off";
    Seconds(field->caretBlinkRate);
    EXPECT_TRUE(caret->activeSelf()) << "and on again";

    Tap(Key::Enter);
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_FALSE(caret->activeSelf());
}

TEST_F(Field, KeysTypedIntoAFocusedFieldDoNotSteer) {
    // W stays down for the whole test, so its return at the end needs no new press.
    input().SetKey(Key::W, true);
    Frames();
    EXPECT_EQ(input().GetAxis("Vertical"), 1);
    Click({0, 0});
    EXPECT_EQ(input().GetAxis("Vertical"), 0);
    input().SetJoystick({0.5f, 0});
    EXPECT_EQ(input().GetAxis("Horizontal"), 0.5f) << "only the keys are the field's";
    Tap(Key::Enter);
    Frames();  // the frame after the edit ended gives the keys back
    EXPECT_EQ(input().GetAxis("Vertical"), 1);
}

TEST_F(Field, LimitToWidthRefusesWhatTheBoxCannotShow) {
    field->limitToWidth = true;
    Click({0, 0});
    Type(std::string(40, 'W'));
    float shown = world.GetSystem<UiSystem>().MeasureText(field->text(), label->fontSize, label->bold).x;
    // Measuring the text with one more W shows that the field filled up to the limit instead of
    // refusing the whole string.
    float wider = world.GetSystem<UiSystem>().MeasureText(field->text() + "W", label->fontSize, label->bold).x;
    EXPECT_LE(shown, 300);
    EXPECT_GT(wider, 300) << "it stops at the last letter that fits, not before";
    Tap(Key::Backspace);
    Type("i");  // narrow letters still go in where a wide one would not
    EXPECT_EQ(field->text().back(), 'i');
}
