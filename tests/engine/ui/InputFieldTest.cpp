#include "engine/ui/InputField.h"

#include "engine/render/Utf8.h"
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
        field->onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
    }
    // The world outlives this fixture's vectors; a field ending its edit on teardown must not reach them.
    void TearDown() override {
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }
    void Type(const std::string& utf8) {
        input().AddText(utf8);
        Frames();
    }
    void Chord(Key key, KeyModifiers held) {
        input().SetModifiers(held);
        Tap(key);
        Frames();
        input().SetModifiers({});
    }
    float Advance(std::string_view text) {
        return world.GetSystem<UiSystem>().MeasureText(text, label->fontSize, label->bold).x;
    }
    // The canvas x of the boundary after `codepoints` code points of the field's centred text.
    float BoundaryX(std::size_t codepoints) {
        const std::string& t = field->text();
        std::size_t bytes = 0;
        for (std::size_t n = 0; n < codepoints && bytes < t.size(); ++n) NextCodepoint(t, bytes);
        return -Advance(t) * 0.5f + Advance(std::string_view(t).substr(0, bytes));
    }
    void DoubleClick(Vec2 at) {
        Click(at);
        input().SetMouseButton(true, Window(at), 2);
        Frames();
        Release(at);
    }
};

constexpr KeyModifiers kShift{.shift = true}, kControl{.control = true};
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
    field->SetTextWithoutNotify("Mira");
    Click({0, 0});
    Tap(Key::End);
    Tap(Key::Backspace);
    Type("é");
    EXPECT_EQ(field->text(), "Miré");
    input().SetKey(Key::Escape, true);
    Frames();
    EXPECT_TRUE(input().TextFocus()) << "the Escape that cancels is the field's, not the game's";
    input().SetKey(Key::Escape, false);
    Frames();
    EXPECT_FALSE(input().TextFocus());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Mira");
    EXPECT_EQ(label->text, "Mira");
    EXPECT_TRUE(ends.empty()) << "a cancelled edit commits nothing";
    EXPECT_EQ(changes.back(), "Mira");

    Click({0, 0});  // the next edit starts from the restored text
    Tap(Key::End);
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

TEST_F(Field, AClickPutsTheCaretAtTheNearestCharacterBoundary) {
    field->SetTextWithoutNotify("Wil Ñoë");  // wide, narrow and two-byte letters
    Click({0, 0});
    struct Case {
        std::size_t left, right;  // the boundaries clicked between, in code points
        float fraction;           // how far from the left one to the right one
        std::size_t caret;        // bytes
    } cases[] = {
        {0, 1, 0.4f, 0}, {0, 1, 0.6f, 1}, {1, 2, 0.45f, 1}, {1, 2, 0.55f, 2},
        {4, 5, 0.6f, 6}, {5, 6, 0.4f, 6}, {6, 7, 0.6f, 9},  {7, 7, 0, 9},
    };
    for (const Case& c : cases) {
        float x = BoundaryX(c.left) + (BoundaryX(c.right) - BoundaryX(c.left)) * c.fraction;
        Click({x, 5});
        EXPECT_EQ(field->caretPosition(), c.caret) << c.left << "-" << c.right << " at " << c.fraction;
        EXPECT_EQ(field->selectionStart(), field->selectionEnd()) << "a click selects nothing";
    }
    Click({-140, 0});  // in the box, well left of the text
    EXPECT_EQ(field->caretPosition(), 0u);
    Click({140, 0});
    EXPECT_EQ(field->caretPosition(), field->text().size());
}

// Each case starts focused with the text as given and runs its steps; "|" marks where a click lands.
TEST_F(Field, EditingRules) {
    struct Step {
        enum Kind { ClickAt, ShiftClickAt, DoubleClickAt, Press, Typed } kind;
        std::size_t at = 0;  // code points before the clicked boundary
        Key key = Key::Unknown;
        KeyModifiers held{};
        const char* text = "";
    };
    auto click = [](std::size_t at) { return Step{Step::ClickAt, at}; };
    auto press = [](Key key, KeyModifiers held = {}) { return Step{Step::Press, 0, key, held}; };
    auto typed = [](const char* text) { return Step{Step::Typed, 0, Key::Unknown, {}, text}; };
    struct Case {
        const char* name;
        const char* start;
        std::vector<Step> steps;
        const char* text;
        std::size_t caret;  // bytes
        int limit = 12;
    } cases[] = {
        {"typing goes in where the click landed", "Player", {click(4), typed("Zed")}, "PlayZeder", 7},
        {"Ctrl+A then typing replaces all", "Player", {click(2), press(Key::A, kControl), typed("Zed")}, "Zed", 3},
        {"a double click then typing replaces all", "Player", {{Step::DoubleClickAt, 3}, typed("Zed")}, "Zed", 3},
        {"Home goes to the start", "Player", {click(3), press(Key::Home), typed("X")}, "XPlayer", 1},
        {"End goes to the end", "Player", {click(2), press(Key::End), typed("!")}, "Player!", 7},
        {"Backspace removes a selection",
         "Player",
         {click(2), press(Key::End, kShift), press(Key::Backspace)},
         "Pl",
         2},
        {"Delete removes a selection", "Player", {click(4), press(Key::Home, kShift), press(Key::Delete)}, "er", 0},
        {"Shift+Left selects, Left collapses it",
         "Player",
         {click(6), press(Key::Left, kShift), press(Key::Left, kShift), press(Key::Left), typed("_")},
         "Play_er",
         5},
        {"a shift-click extends from the caret",
         "Player",
         {click(1), {Step::ShiftClickAt, 4}, press(Key::Backspace)},
         "Per",
         1},
        {"Backspace takes a two-byte letter whole", "Zoë!", {click(3), press(Key::Backspace)}, "Zo!", 2},
        {"Delete takes a two-byte letter whole", "Zoë!", {click(2), press(Key::Delete)}, "Zo!", 2},
        {"arrows step over multibyte letters",
         "añ€b",
         {click(4), press(Key::Left), press(Key::Left), typed("x")},
         "añx€b",
         4},
        {"typing replaces a multibyte selection",
         "Zoë Ünal",
         {click(4), press(Key::End, kShift), typed("Öz")},
         "Zoë Öz",
         8},
        {"Backspace and Delete at the ends do nothing",
         "ab",
         {click(0), press(Key::Backspace), press(Key::End), press(Key::Delete)},
         "ab",
         2},
        {"the limit refuses a letter past it", "Abcdefghijkl", {click(6), typed("Z")}, "Abcdefghijkl", 6},
        {"typing over a selection counts what stays",
         "Abcdefghijkl",
         {click(6), press(Key::Right, kShift), typed("XY")},
         "AbcdefXhijkl",
         7},
        {"a selection replaced in full makes room", "Abcdefghijkl", {press(Key::A, kControl), typed("ñññ")}, "ñññ", 6},
    };
    for (const Case& c : cases) {
        field->characterLimit = c.limit;
        field->SetTextWithoutNotify(c.start);
        Click({0, 0});
        ASSERT_TRUE(field->isFocused()) << c.name;
        for (const Step& step : c.steps) {
            Vec2 at{BoundaryX(step.at) + 1, 0};
            switch (step.kind) {
                case Step::ClickAt: Click(at); break;
                case Step::ShiftClickAt:
                    input().SetModifiers(kShift);
                    Click(at);
                    input().SetModifiers({});
                    break;
                case Step::DoubleClickAt: DoubleClick(at); break;
                case Step::Press: Chord(step.key, step.held); break;
                case Step::Typed: Type(step.text); break;
            }
        }
        EXPECT_EQ(field->text(), c.text) << c.name;
        EXPECT_EQ(field->caretPosition(), c.caret) << c.name;
        Tap(Key::Enter);
        EXPECT_FALSE(field->isFocused()) << c.name;
    }
}

TEST_F(Field, TheSelectionIsHighlightedBehindTheTextAndTheCaretStandsOnItsBoundary) {
    GameObject* focus = Box("Focus", &field->gameObject(), {0, 0}, {300, 60});
    for (Text* t : {label, placeholder}) {  // the focus highlight first, as the level has it
        t->transform().SetParent(&canvas->transform(), false);
        t->transform().SetParent(&field->transform(), false);
    }
    GameObject* caretObject = Box("Caret", &label->gameObject(), {0, 0}, {4, 40});
    field->focusHighlight = focus->GetComponent<RectTransform>();
    field->caret = caretObject->GetComponent<RectTransform>();
    field->SetTextWithoutNotify("Player");
    Click({0, 0});
    Click({BoundaryX(2) + 1, 0});
    EXPECT_NEAR(field->caret->anchoredPosition.x, BoundaryX(2), 0.5f) << "between two letters, on the boundary";
    EXPECT_FALSE(field->selectionHighlight) << "nothing selected, nothing made";

    Chord(Key::End, kShift);
    RectTransform* selection = field->selectionHighlight.Get();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->gameObject().activeInHierarchy());
    EXPECT_TRUE(selection->transform().IsChildOf(focus->transform())) << "drawn before the text, so behind it";
    world.GetSystem<UiSystem>().UpdateLayout();
    Vec2 lo = selection->LocalToScreen(selection->rect().min), hi = selection->LocalToScreen(selection->rect().max);
    EXPECT_NEAR(lo.x, Screen::width * 0.5f + BoundaryX(2), 0.5f) << "from the caret's boundary";
    EXPECT_NEAR(hi.x, Screen::width * 0.5f + BoundaryX(6), 0.5f) << "to the end of the text";
    EXPECT_NEAR(hi.y - lo.y, world.GetSystem<UiSystem>().MeasureText("Player", label->fontSize, label->bold).y, 0.5f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, Screen::height * 0.5f, 0.5f) << "level with the text";

    const std::vector<UiItem>& drawn = world.GetSystem<UiSystem>().DrawList();
    std::ptrdiff_t quad = -1, text = -1;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (const auto* q = std::get_if<UiQuad>(&drawn[i]); q && std::abs(q->centre.x - (lo.x + hi.x) * 0.5f) < 0.5f)
            quad = static_cast<std::ptrdiff_t>(i);
        if (const auto* t = std::get_if<UiText>(&drawn[i]); t && t->text == "Player")
            text = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(quad, 0);
    EXPECT_LT(quad, text) << "the highlight is drawn first";

    Type("s");
    EXPECT_EQ(field->text(), "Pls");
    EXPECT_FALSE(selection->gameObject().activeSelf()) << "typing replaced the selection";
    Chord(Key::A, kControl);
    EXPECT_TRUE(selection->gameObject().activeSelf());
    Tap(Key::Enter);
    EXPECT_FALSE(selection->gameObject().activeInHierarchy()) << "an ended edit shows no selection";
}
