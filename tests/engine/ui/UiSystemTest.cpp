#include "engine/ui/UiSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Dispatch : UiFixture {
    std::vector<std::string> clicks;
    Button* AddButton(const char* name, GameObject* parent, Vec2 centre, Vec2 size) {
        auto* b = Box(name, parent, centre, size)->AddComponent<Button>();
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
};

struct DownRecorder : Component, IPointerDownHandler {
    int downs = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
};

}  // namespace

TEST_F(Dispatch, ClickGoesToTheTopmostElementOnly) {
    AddButton("Below", nullptr, {0, 0}, {300, 300});
    AddButton("Above", nullptr, {50, 0}, {100, 100});
    Click({50, 0});
    Click({-100, 0});
    Click({400, 0});  // outside both
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(Dispatch, ClickBubblesFromALabelToItsButton) {
    Button* b = AddButton("Button", nullptr, {0, 0}, {200, 80});
    auto* label = Box("Label", &b->gameObject(), {0, 0}, {200, 80}, false)->AddComponent<Text>();
    label->text = "Play";
    label->raycastTarget = true;
    Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(Dispatch, PressAndReleaseMustHitTheSameButton) {
    AddButton("A", nullptr, {-100, 0}, {100, 100});
    AddButton("B", nullptr, {100, 0}, {100, 100});
    Press({-100, 0});
    MoveTo({100, 0});
    Release({100, 0});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Dispatch, CanvasGroupRulesForWhatIsBelow) {
    struct Case {
        const char* name;
        float alpha;
        bool interactable, blocksRaycasts;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"plain group", 1, true, true, {"Top"}},
        {"invisible but interactable: still catches", 0, true, true, {"Top"}},
        {"non-interactable: swallows", 1, false, true, {}},
        {"not blocking: passes through", 1, true, false, {"Bottom"}},
        {"fading page: swallows", 0, false, true, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Button* bottom = AddButton("Bottom", nullptr, {0, 0}, {400, 400});
        GameObject* page = Box("Page", nullptr, {0, 0}, {720, 1280}, false);
        auto* group = page->AddComponent<CanvasGroup>();
        group->alpha = c.alpha;
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        AddButton("Top", page, {0, 0}, {200, 200});
        Click({0, 0});
        EXPECT_EQ(clicks, c.expected) << c.name;
        world.DestroyImmediate(page);
        world.DestroyImmediate(&bottom->gameObject());
    }
}

TEST_F(Dispatch, NonInteractableButtonDoesNothingAndDisabledGraphicCatchesNothing) {
    Button* b = AddButton("B", nullptr, {0, 0}, {100, 100});
    b->interactable = false;
    Click({0, 0});
    b->interactable = true;
    b->GetComponent<Image>()->SetEnabled(false);
    Click({0, 0});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Dispatch, EveryHandlerOnTheObjectHearsTheEvent) {
    GameObject* o = Box("Both", nullptr, {0, 0}, {100, 100});
    auto* first = o->AddComponent<DownRecorder>();
    auto* second = o->AddComponent<DownRecorder>();
    Press({0, 0});
    EXPECT_EQ(first->downs, 1);
    EXPECT_EQ(second->downs, 1);
}

TEST_F(Dispatch, ScaledCanvasHitsWhereItDraws) {
    Screen::width = 1440;
    Screen::height = 2560;
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {720, 1280};
    AddButton("B", nullptr, {100, 200}, {50, 50});
    // Canvas (100, 200) is pixel (720 + 200, 1280 - 400) on the doubled screen.
    input().SetMouseButton(true, {920, 880});
    Frames();
    input().SetMouseButton(false, {920, 880});
    Frames();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(Dispatch, DefaultControlAnswersEnterSpaceAndGamepadA) {
    AddButton("Plain", nullptr, {0, 300}, {100, 100});
    Button* start = AddButton("Start", nullptr, {0, 0}, {100, 100});
    start->isDefault = true;
    Tap(Key::Enter);
    Tap(Key::Space);
    input().SetGamepadButton(GamepadButton::A, true);
    Frames();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start", "Start", "Start"}));
}

TEST_F(Dispatch, DefaultControlOfAFadingOrHiddenPageIsSkipped) {
    Button* under = AddButton("Under", nullptr, {0, 0}, {100, 100});
    under->isDefault = true;
    GameObject* page = Box("Page", nullptr, {0, 0}, {720, 1280}, false);
    auto* group = page->AddComponent<CanvasGroup>();
    AddButton("Over", page, {0, 0}, {100, 100})->isDefault = true;

    Tap(Key::Enter);  // the topmost default wins, once
    group->interactable = false;
    Tap(Key::Enter);
    group->interactable = true;
    page->SetActive(false);
    Tap(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Under"}));
}

TEST_F(Dispatch, ToggleFlipsOnClickAndOnSubmit) {
    auto* toggle = Box("Toggle", nullptr, {0, 0}, {80, 80})->AddComponent<Toggle>();
    auto* check = Box("Check", &toggle->gameObject(), {0, 0}, {40, 40})->GetComponent<Image>();
    toggle->graphic = check;
    toggle->isDefault = true;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });

    Click({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    Tap(Key::Space);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Dispatch, DrawListIsInPixelsWithGroupAlphaShadowAndTint) {
    GameObject* panel = Box("Panel", nullptr, {0, 0}, {720, 1280}, false);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* o = Box("Image", panel, {100, -200}, {60, 40});
    o->GetComponent<Image>()->color = {1, 0, 0, 1};
    o->AddComponent<Shadow>()->effectDistance = {3, -4};
    auto* label = Box("Label", panel, {0, 0}, {200, 50}, false)->AddComponent<Text>();
    label->text = "12";
    label->alignment = TextAnchor::UpperRight;
    GameObject* hidden = Box("Hidden", panel, {0, 0}, {10, 10});
    hidden->GetComponent<Image>()->SetAlpha(0);
    Frames();

    const auto& list = world.GetSystem<UiSystem>().DrawList();
    ASSERT_EQ(list.size(), 3u);
    const auto& shadow = std::get<UiQuad>(list[0]);
    const auto& image = std::get<UiQuad>(list[1]);
    EXPECT_EQ(image.centre, Vec2(460, 440));
    EXPECT_EQ(image.size, Vec2(60, 40));
    EXPECT_EQ(image.colour, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(image.alpha, 0.5f);
    EXPECT_EQ(shadow.centre, Vec2(463, 436));
    EXPECT_FLOAT_EQ(shadow.colour.a, 0.5f);
    const auto& text = std::get<UiText>(list[2]);
    EXPECT_EQ(text.text, "12");
    EXPECT_EQ(text.position, Vec2(260, 615));
    EXPECT_EQ(text.align, TextAlign::Right);
    EXPECT_EQ(text.verticalAlign, TextVerticalAlign::Top);

    auto* button = o->AddComponent<Button>();
    button->interactable = false;
    Frames();
    EXPECT_EQ(std::get<UiQuad>(world.GetSystem<UiSystem>().DrawList()[1]).colour, glm::vec4(0.78f, 0, 0, 0.5f));
}

TEST_F(Dispatch, OutlineRimsTheTextOnEverySide) {
    auto* label = Box("Label", nullptr, {0, 0}, {200, 50}, false)->AddComponent<Text>();
    label->text = "Your nickname";
    label->color = {1, 1, 1, 0.8f};
    auto* outline = label->gameObject().AddComponent<Outline>();
    outline->effectColor = {0, 0, 0, 0.5f};
    outline->effectDistance = {2, -2};
    Frames();

    const auto& list = world.GetSystem<UiSystem>().DrawList();
    ASSERT_EQ(list.size(), 5u);
    const Vec2 centre = std::get<UiText>(list[4]).position;
    std::vector<Vec2> offsets;
    for (int i = 0; i < 4; ++i) {
        const auto& rim = std::get<UiText>(list[i]);
        EXPECT_FLOAT_EQ(rim.colour.a, 0.4f) << "the rim fades with the text";
        offsets.push_back(rim.position - centre);
    }
    EXPECT_EQ(offsets, (std::vector<Vec2>{{2, -2}, {-2, -2}, {2, 2}, {-2, 2}}));
}
