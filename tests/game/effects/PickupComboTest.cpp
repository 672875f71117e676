#include "game/effects/PickupCombo.h"

#include "engine/graphics/WorldText.h"
#include "tests/game/support/Course.h"

using namespace Vorn;
using Engine::Vec3;

namespace {

TEST(PickupComboCountTest, QuickPickupsCountOnAndAGapStartsAgain) {
    struct Case {
        const char* what;
        std::vector<double> times;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"a quick run", {0, 0.3, 0.6, 0.9}, {1, 2, 3, 4}},
        {"a gap past the window", {0, 0.5, 1.7, 2.0}, {1, 2, 1, 2}},
        {"just inside the window", {0, 0.99, 1.98}, {1, 2, 3}},
        {"one pickup", {5}, {1}},
    };
    for (const Case& c : cases) {
        PickupCombo combo;
        std::vector<int> counts;
        for (double t : c.times) counts.push_back(combo.Register(t));
        EXPECT_EQ(counts, c.counts) << c.what;
    }
    EXPECT_EQ(PickupCombo::Text(3), "+3");
}

class PickupComboTest : public Course {
protected:
    Player* player = nullptr;
    PickupCombo* combo = nullptr;
    Engine::WorldText* label = nullptr;

    void SetUp() override {
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, 0});
        Engine::GameObject* tag = world.CreateObject("Combo", &player->transform());
        label = tag->AddComponent<Engine::WorldText>();
        combo = player->gameObject().AddComponent<PickupCombo>();
        combo->label = label;
        Level();
        Frames(1);
    }

    void PickUpAt(Vec3 where) {
        LooseBlock(player->CollectableBlockType(), where);
        MoveTo(*player, where);
    }
};

TEST_F(PickupComboTest, TheLabelShowsTheRunAndGateBlocksAreNoPickups) {
    for (float x : {2.0f, 4.0f, 6.0f}) PickUpAt({x, 0, 0});
    EXPECT_EQ(label->text, "+3");
    Load(*player, 5);
    EXPECT_EQ(combo->Count(), 3) << "a gate's blocks are shown by the gate";
    Seconds(1.5f);
    EXPECT_EQ(label->text, "") << "the label goes once its life is over";
    PickUpAt({8, 0, 0});
    EXPECT_EQ(label->text, "+1");
}

}  // namespace
