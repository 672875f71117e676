// The UI system lays a canvas out again only when something its layout read has changed;
// each case changes one such thing after a first layout and expects it in the next frame.
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <ostream>

using namespace Engine;

namespace {

// Turns the element's local rect into screen pixels, with y up, by mapping two opposite corners.
// That is enough as long as nothing is rotated.
Rect ScreenRect(const GameObject* o) {
    const auto& r = *o->GetComponent<RectTransform>();
    return {r.LocalToScreen(r.rect().min), r.LocalToScreen(r.rect().max)};
}

// Declared early because Change takes the fixture by reference, while the fixture in turn derives
// from a template over Change.
struct LayoutRefresh;

// One case: apply makes a single change to a scene already laid out, and expect checks the result
// a frame later.
struct Change {
    const char* name;
    std::function<void(LayoutRefresh&)> apply;
    std::function<void(LayoutRefresh&)> expect;
};
// GoogleTest finds this by its name and prints the case's name in place of raw bytes.
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

// Pixels: the canvas centre is (360, 640). Box with Inner sits there; List stacks A, B
// (Hidden between them is off) from its top-left corner (260, 1040); Label fits its text's
// width; Strip spans the width less 20 and holds Fitted, stretched across and fitted too.
struct LayoutRefresh : UiFixture, ::testing::WithParamInterface<Change> {
    GameObject *box, *inner, *list, *a, *hidden, *b, *strip, *fitted;
    VerticalLayoutGroup* layout;
    Text* label;
    ContentSizeFitter* labelFitter;

    // Ends with a frame, so the first layout is done before a case runs. Without it the test would
    // see that first layout and not a refresh.
    LayoutRefresh() {
        box = Box("Box", nullptr, {0, 0}, {100, 100});
        inner = Box("Inner", box, {10, 0}, {20, 20});
        list = Box("List", nullptr, {0, 300}, {200, 200}, false);
        layout = list->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 5;
        a = Box("A", list, {0, 0}, {100, 50});
        hidden = Box("Hidden", list, {0, 0}, {100, 70});
        hidden->SetActive(false);
        b = Box("B", list, {0, 0}, {100, 30});
        label = Box("Label", nullptr, {0, -300}, {10, 10}, false)->AddComponent<Text>();
        label->text = "12";
        labelFitter = label->gameObject().AddComponent<ContentSizeFitter>();
        labelFitter->horizontalFit = FitMode::PreferredSize;
        strip = Box("Strip", nullptr, {0, 0}, {-20, 40}, false);
        Stretch(strip);
        fitted = Box("Fitted", strip, {0, 0}, {0, 20}, false);
        Stretch(fitted);
        fitted->AddComponent<Text>()->text = "12";
        fitted->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
        Frames();
    }

    // Anchors the element to both sides of its parent. The x of sizeDelta is then added to the
    // parent's width, so Strip's -20 gives 720 - 20 = 700, while y remains a plain height.
    static void Stretch(GameObject* o) {
        auto* r = o->GetComponent<RectTransform>();
        r->anchorMin = {0, 0.5f};
        r->anchorMax = {1, 0.5f};
    }
    RectTransform& RectOf(GameObject* o) { return *o->GetComponent<RectTransform>(); }
    Vec2 Measured(const char* text, float size) { return world.GetSystem<UiSystem>().MeasureText(text, size, false); }
};

// Each case starts from a fresh fixture, so the expected pixels can be worked out from the scene
// described above plus that one change.
const Change kChanges[] = {
    {"AnchoredPosition",
     [](LayoutRefresh& f) {
         f.RectOf(f.box).anchoredPosition = {50, 0};
     },
     [](LayoutRefresh& f) {
         // Only the parent moved: its centre goes to x 410, and Inner, 10 further right and 20
         // wide, has to follow to 410…430.
         EXPECT_EQ(ScreenRect(f.inner), (Rect{{410, 630}, {430, 650}}));
     }},
    {"SizeDelta",
     [](LayoutRefresh& f) {
         f.RectOf(f.box).sizeDelta = {200, 100};
     },
     [](LayoutRefresh& f) {
         EXPECT_EQ(ScreenRect(f.box), (Rect{{260, 590}, {460, 690}}));
     }},
    {"Pivot",
     [](LayoutRefresh& f) {
         f.RectOf(f.box).pivot = {0, 0};
     },
     [](LayoutRefresh& f) {
         // With its pivot at the lower left corner, Box spans 360…460 by 640…740. Its centre is
         // now (410, 690), and Inner sits 10 to the right of that.
         EXPECT_EQ(ScreenRect(f.inner), (Rect{{410, 680}, {430, 700}}));
     }},
    {"TransformScale",
     [](LayoutRefresh& f) {
         f.box->transform().SetLocalScale({2, 2, 1});
     },
     [](LayoutRefresh& f) {
         // The scale doubles both the offset and the size: Inner's centre is 20 right of 360, and
         // it is 40 wide.
         EXPECT_EQ(ScreenRect(f.inner), (Rect{{360, 620}, {400, 660}}));
     }},
    {"Anchors", [](LayoutRefresh& f) { f.RectOf(f.strip).anchorMin.x = 0.25f; },
     [](LayoutRefresh& f) {
         // The anchors now span 180…720, which is 540 wide. Less 20 that leaves 520, centred on
         // 450.
         EXPECT_EQ(ScreenRect(f.strip), (Rect{{190, 620}, {710, 660}}));
     }},
    {"ScreenSize", [](LayoutRefresh&) { Screen::width = 1000; },
     [](LayoutRefresh& f) {
         EXPECT_EQ(ScreenRect(f.strip), (Rect{{10, 620}, {990, 660}}));
     }},
    {"CanvasScaler",
     [](LayoutRefresh& f) {
         f.canvas->AddComponent<CanvasScaler>()->referenceResolution = {360, 640};
     },
     [](LayoutRefresh& f) {
         // A 360 by 640 reference on a 720 by 1280 screen scales by 2, so Box covers 200 pixels.
         EXPECT_EQ(ScreenRect(f.box), (Rect{{260, 540}, {460, 740}}));
     }},
    {"LayoutGroupSpacing", [](LayoutRefresh& f) { f.layout->spacing = 25; },
     [](LayoutRefresh& f) {
         // A ends at 1040 - 50 = 990. With the gap of 25, B runs from 965 down to 935; the
         // inactive Hidden adds neither height nor a gap.
         EXPECT_EQ(ScreenRect(f.b), (Rect{{260, 935}, {360, 965}}));
     }},
    {"ChildActivatedInALayoutGroup", [](LayoutRefresh& f) { f.hidden->SetActive(true); },
     [](LayoutRefresh& f) {
         // Hidden now takes 70 and a second gap: 1040 - 50 - 5 - 70 - 5 = 910 is B's top.
         EXPECT_EQ(ScreenRect(f.b), (Rect{{260, 880}, {360, 910}}));
     }},
    {"ChildMovedInALayoutGroupIsPutBack",
     [](LayoutRefresh& f) {
         f.RectOf(f.a).anchoredPosition = {500, 500};
     },
     [](LayoutRefresh& f) {
         // The group owns its children's positions, so a position written from outside must
         // trigger a layout that overwrites it.
         EXPECT_EQ(ScreenRect(f.a), (Rect{{260, 990}, {360, 1040}}));
     }},
    {"ReparentedIntoALayoutGroup",
     [](LayoutRefresh& f) { f.inner->transform().SetParent(&f.list->transform(), false); },
     [](LayoutRefresh& f) {
         // Inner joins as the last child, below A and B: 1040 - 50 - 5 - 30 - 5 = 950 is its top.
         EXPECT_EQ(ScreenRect(f.inner), (Rect{{260, 930}, {280, 950}}));
     }},
    {"FittedText", [](LayoutRefresh& f) { f.label->text = "1234567"; },
     [](LayoutRefresh& f) {
         // 32 is the label's font size here, as the case does not change it.
         EXPECT_FLOAT_EQ(f.RectOf(&f.label->gameObject()).rect().size().x, f.Measured("1234567", 32).x);
     }},
    {"FittedFontSize", [](LayoutRefresh& f) { f.label->fontSize = 64; },
     [](LayoutRefresh& f) {
         EXPECT_FLOAT_EQ(f.RectOf(&f.label->gameObject()).rect().size().x, f.Measured("12", 64).x);
     }},
    {"FitMode", [](LayoutRefresh& f) { f.labelFitter->verticalFit = FitMode::PreferredSize; },
     [](LayoutRefresh& f) {
         EXPECT_FLOAT_EQ(f.RectOf(&f.label->gameObject()).rect().size().y, f.Measured("12", 32).y);
     }},
    // The fitter sizes against the parent's old width first; the same frame settles it.
    {"FitterInAResizedParent", [](LayoutRefresh& f) { f.RectOf(f.strip).sizeDelta.x = -220; },
     [](LayoutRefresh& f) { EXPECT_FLOAT_EQ(f.RectOf(f.fitted).rect().size().x, f.Measured("12", 32).x); }},
};

}  // namespace

// Exactly one frame runs between the change and the check, so a refresh that came a frame late
// would fail.
TEST_P(LayoutRefresh, ShowsInTheNextFrame) {
    GetParam().apply(*this);
    Frames();
    GetParam().expect(*this);
}

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Inputs, LayoutRefresh, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Objects without any UI part leave no trace a later hit test or draw could trip over.
TEST_F(UiFixture, PlainObjectsComeAndGoUnderACanvas) {
    Box("Button", nullptr, {0, 0}, {100, 100});
    GameObject* plain = world.CreateObject("Plain", &canvas->transform());
    Frames();
    // The frame before this lets the UI system see the object, and the one after lets it handle
    // the removal before another plain object arrives.
    world.Destroy(plain);
    Frames();
    GameObject* again = world.CreateObject("Again", &canvas->transform());
    Box("Inside", again, {0, 200}, {50, 50});
    Frames();
    auto& ui = world.GetSystem<UiSystem>();
    EXPECT_EQ(ui.Raycast({360, 640})->name(), "Button");
    // Inside is found 200 above the centre, so a parent without a RectTransform does not cut it
    // off from the canvas.
    EXPECT_EQ(ui.Raycast({360, 840})->name(), "Inside");
    // Button and Inside draw one entry each; the plain objects add none.
    EXPECT_EQ(ui.DrawList().size(), 2u);
}
