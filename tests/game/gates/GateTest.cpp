#include "game/gates/Gate.h"

#include "engine/graphics/WorldText.h"
#include "tests/game/support/Course.h"

#include <cstdlib>

using namespace Vorn;
using Engine::Vec3;
using Op = Gate::GateOperations;

namespace {

class GateTest : public Course {
protected:
    Player* player = nullptr;
    Bot* bot = nullptr;

    void SetUp() override {
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, 0});
        bot = Racer<Bot>("Bot", {0, 0, 20});
        Level();
        Frames(1);
    }
    // Fills in the fields and the label before switching the object on and running a frame, so the
    // gate starts with its final operation and value.
    Gate* MakeGate(Op op, int value, Vec3 at = {5, 0, 0}) {
        Engine::GameObject* o = TriggerBox("Gate", at, {1, 2, 1});
        auto* gate = o->AddComponent<Gate>();
        gate->operation = op;
        gate->value = value;
        gate->collider = o->GetComponent<Engine::Collider>();
        gate->text = world.CreateObject("Label", &o->transform())->AddComponent<Engine::WorldText>();
        o->SetActive(true);
        Frames(1);
        return gate;
    }
};

// `adds` says which inventory event must fire, and it follows the operation, not the size of the
// change: 3 × 0 leaves 0 blocks and still counts as an add.
struct Arithmetic {
    Op op;
    int value, before, after;
    bool adds;
};

class GateArithmeticTest : public GateTest, public ::testing::WithParamInterface<Arithmetic> {};

TEST_P(GateArithmeticTest, TheFirstRacerBodyChangesItsStackOnce) {
    Arithmetic c = GetParam();
    Gate* gate = MakeGate(c.op, c.value);
    Load(*player, c.before);
    int added = 0, removed = 0;
    // Listening starts after Load, so the starting blocks are not counted.
    player->Inventory()->OnAddBlock.Add([&] { ++added; });
    player->Inventory()->OnRemoveBlock.Add([&] { ++removed; });
    haptics.clear();
    MoveTo(*player, {5, 0, 0});
    EXPECT_EQ(player->Inventory()->blocksCount(), c.after);
    EXPECT_EQ(added, c.adds ? 1 : 0);
    EXPECT_EQ(removed, c.adds ? 0 : 1);
    EXPECT_EQ(Count(RaceServices::Haptic::ImpactLight), 1) << "one impact, however many blocks";
    EXPECT_EQ(Count(RaceServices::Sound::Gate), 1);
    EXPECT_EQ(player->Inventory()->TotalCollectedBlocksCount(), 0);
    for (auto& b : player->Inventory()->Blocks()) EXPECT_EQ(b->CurrentBlockType(), player->CollectableBlockType());
    Engine::GameObject* result = world.FindObject("GateResult");
    ASSERT_NE(result, nullptr) << "what the gate did rises from it";
    // The label shows the real change, not the operand: taking 10 from a stack of 4 leaves 0 and
    // reads "-4".
    int change = c.after - c.before;
    EXPECT_EQ(result->GetComponent<Engine::WorldText>()->text,
              (change >= 0 ? "+" : "-") + std::to_string(std::abs(change)));

    Load(*bot, 2);
    MoveTo(*bot, {5, 0, 0});
    EXPECT_EQ(bot->Inventory()->blocksCount(), 2) << "a used gate gives nothing";
    EXPECT_EQ(Count(RaceServices::Sound::Gate), 1);
    Seconds(0.3f);
    EXPECT_FALSE(gate->gameObject().activeSelf());
    Seconds(1.2f);
    EXPECT_EQ(world.FindObject("GateResult"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, GateArithmeticTest,
    ::testing::Values(Arithmetic{Op::Addition, 5, 3, 8, true}, Arithmetic{Op::Subtraction, 10, 4, 0, false},
                      Arithmetic{Op::Subtraction, 2, 5, 3, false}, Arithmetic{Op::Multiplication, 2, 5, 10, true},
                      Arithmetic{Op::Multiplication, 3, 0, 0, true}, Arithmetic{Op::Multiplication, 0, 4, 4, true},
                      Arithmetic{Op::Division, 2, 5, 2, false}, Arithmetic{Op::Division, 2, 7, 3, false},
                      Arithmetic{Op::Division, 3, 2, 0, false}),
    [](const auto& info) {
        // No braced list: its commas would split the macro's arguments.
        std::string name = "Divide";
        if (info.param.op == Op::Addition) name = "Add";
        if (info.param.op == Op::Subtraction) name = "Subtract";
        if (info.param.op == Op::Multiplication) name = "Multiply";
        return name + std::to_string(info.param.value) + "To" + std::to_string(info.param.before);
    });

TEST_F(GateTest, LabelsShowOperatorThenOperand) {
    struct Label {
        Op op;
        int value;
        const char* text;
    };
    // The gates stand at z = -30, away from both racers, so none is used. An operation outside the
    // enum, here 9, is labelled as an addition.
    for (Label l : {Label{Op::Addition, 5, "+5"}, Label{Op::Subtraction, 3, "-3"}, Label{Op::Multiplication, 2, "x2"},
                    Label{Op::Division, 2, "/2"}, Label{Op::Addition, -3, "+-3"}, Label{static_cast<Op>(9), 4, "+4"}})
        EXPECT_EQ(MakeGate(l.op, l.value, {0, 0, -30})->text->text, l.text);
}

TEST_F(GateTest, APickupVolumeBrushingTheGateDoesNotUseIt) {
    Gate* gate = MakeGate(Op::Addition, 5);
    MoveTo(*player, {5 - 1.2f, 0, 0});  // only the pickup sphere reaches in
    EXPECT_FALSE(gate->Used());
    EXPECT_EQ(player->Inventory()->blocksCount(), 0);
}

TEST_F(GateTest, DivisionByZeroIsReportedAndLeavesTheStack) {
    // The capture has to exist before the gate, since the error is logged while the gate starts
    // and not when a racer arrives.
    Engine::LogCapture log;
    MakeGate(Op::Division, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "divides by 0"));
    Load(*player, 3);
    MoveTo(*player, {5, 0, 0});
    EXPECT_EQ(player->Inventory()->blocksCount(), 3);
}

}  // namespace
