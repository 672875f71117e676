#include "framework/input/InputController.h"

#include "engine/input/Input.h"
#include "tests/framework/support/FrameworkFixture.h"

using namespace Zarvik;
using Engine::Vec2;

namespace {
struct FakePointer : IPointerSource {
    Vec2 position{0, 0};
    bool pressed = false, held = false, released = false;
    Vec2 Position() const override { return position; }
    bool PressedThisFrame() const override { return pressed; }
    bool Held() const override { return held; }
    bool ReleasedThisFrame() const override { return released; }
    void Set(Vec2 p, bool press, bool hold, bool release) {
        position = p;
        pressed = press;
        held = hold;
        released = release;
    }
};
}  // namespace

class InputControllerTest : public FrameworkFixture {
protected:
    InputControllerTest() {
        InputController::SetPointerSource(&pointer);
        world->CreateObject("InputController")->AddComponent<InputController>();
        IInputController& input = *InputController::Instance();
        input.OnMouseTouchedEvent().Add([this](const MouseData& d) { events.push_back({"touched", d}); });
        input.OnMouseHoldEvent().Add([this](const MouseData& d) { events.push_back({"hold", d}); });
        input.OnMouseReleasedEvent().Add([this](const MouseData& d) { events.push_back({"released", d}); });
    }
    // The pointer source is static and the world lives in the base class, so both outlast this
    // fixture's members. Taking the address back here keeps the controller from reading a
    // destroyed pointer.
    ~InputControllerTest() override { InputController::SetPointerSource(nullptr); }

    // One frame of a gesture: positions in order, pressed on the first, released after the last.
    void Drag(std::initializer_list<Vec2> positions) {
        bool first = true;
        for (Vec2 p : positions) {
            pointer.Set(p, first, true, false);
            first = false;
            Frames();
        }
        // The release frame repeats the last position, so it adds no movement to the sums.
        pointer.Set(pointer.position, false, false, true);
        Frames();
        pointer.Set(pointer.position, false, false, false);
    }

    FakePointer pointer;
    std::vector<std::pair<std::string, MouseData>> events;
};

TEST_F(InputControllerTest, ThePressFrameRaisesTouchedThenHoldBothNotYetTouching) {
    pointer.Set({5, 5}, true, true, false);
    Frames();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "touched");
    EXPECT_EQ(events[1].first, "hold");
    EXPECT_FALSE(events[0].second.IsTouching());
    EXPECT_FALSE(events[1].second.IsTouching());
    EXPECT_FALSE(events[1].second.PrevMousePos().has_value());
}

TEST_F(InputControllerTest, DragSums) {
    struct Case {
        const char* what;
        std::initializer_list<Vec2> path;
        Vec2 summaryDelta;
        float summaryDistance;
    };
    // Distance adds up step lengths while delta adds up signed moves: right 10 and back gives 10 +
    // 10 = 20 but a delta of 0, and two steps of (3, 4) give 5 + 5 = 10.
    const Case cases[] = {
        {"holding still", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, {0, 0}, 0},
        {"right 10 then back", {{0, 0}, {10, 0}, {0, 0}}, {0, 0}, 20},
        {"diagonal", {{0, 0}, {3, 4}, {6, 8}}, {6, 8}, 10},
    };
    for (const Case& c : cases) {
        events.clear();
        Drag(c.path);
        ASSERT_EQ(events.back().first, "released") << c.what;
        const MouseData& final = events.back().second;
        EXPECT_TRUE(final.IsTouching()) << c.what;
        EXPECT_EQ(final.SummaryDragDelta(), c.summaryDelta) << c.what;
        EXPECT_FLOAT_EQ(final.SummaryDragDistance(), c.summaryDistance) << c.what;
        // The released event still says touching, but the controller's own data is already reset
        // once that frame is over.
        EXPECT_FALSE(InputController::Instance()->GetMouseData().IsTouching()) << c.what;
    }
}

TEST_F(InputControllerTest, EachHoldCarriesThePreviousFramesRecord) {
    Drag({{0, 0}, {4, 0}, {4, 2}});
    std::vector<Vec2> frameDeltas;
    for (auto& [kind, data] : events)
        if (kind == "hold") frameDeltas.push_back(data.FrameDragDelta());
    // Frame 3 moves by (0, 2), yet its hold event carries (4, 0) from frame 2. The first hold has
    // no earlier record and reports zero.
    EXPECT_EQ(frameDeltas, (std::vector<Vec2>{{0, 0}, {0, 0}, {4, 0}}));
    EXPECT_NEAR(events.back().second.TouchDurationUnscaled(), 3.0f / 60, 1e-4);  // pressed in frame 1, released in 4
}

TEST_F(InputControllerTest, ASecondControllerDestroysItself) {
    IInputController* first = InputController::Instance();
    world->CreateObject("InputController2")->AddComponent<InputController>();
    // No frame is stepped here: lookup no longer finds the second object once AddComponent has
    // returned.
    EXPECT_EQ(world->FindObject("InputController2"), nullptr);
    EXPECT_EQ(InputController::Instance(), first);
}

// The service follows one finger: a second one down meanwhile is not seen at all.
TEST_F(InputControllerTest, SwitchesMultiTouchOff) {
    Engine::Input& input = Engine::Input::Of(*world);
    EXPECT_FALSE(input.multiTouchEnabled);
    input.TouchDown(1, {10, 10});
    input.TouchDown(2, {50, 50});
    EXPECT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 10));
}
