/*
 * Plays the Level scene and checks how far the progress bar moves as bridge steps are built.
 * StartRace must follow Launch, because it presses start and then collects the islands of the
 * level that is up. Build feeds steps to a racer directly, and the tests compare the bar's target
 * value, which changes at once, with the fill image, which is given time to catch up.
 */
#include "game/hud/LevelProgress.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/blocks/Inventory.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"
#include "game/racers/Player.h"
#include "tests/game/hud/HudScene.h"
#include "uikit/ProgressBar.h"

#include <algorithm>

using namespace Engine;
using namespace Vorn;

struct LevelProgressTest : HudScene {
    std::vector<Island*> islands;

    void StartRace() {
        Seconds(0.8f);
        Tap(Key::Enter);
        Seconds(0.8f);
        // Appends, so call it once per test. The pointers belong to the current level.
        for (Island* i : world->FindAll<Island>()) islands.push_back(i);
    }
    // Finds the start of the chain: the one island that no other names as its next. Returns null
    // when the islands have not been collected.
    Island* FirstIsland() const {
        for (Island* candidate : islands)
            if (std::none_of(islands.begin(), islands.end(), [&](Island* i) { return i->NextIsland() == candidate; }))
                return candidate;
        return nullptr;
    }
    Trevane::ProgressBar* Bar() { return Get<Trevane::ProgressBar>("GameplayPage/Progress"); }
    float Fill() { return Get<Image>("GameplayPage/Progress/Fill")->fillAmount; }

    // The racer walks into the step carrying blocks of its colour.
    void Build(Character& racer, BridgePart& step) {
        racer.Inventory()->SpawnBlocks(racer.CollectableBlockType(), 1);
        step.OnTriggerEnter(*racer.gameObject().GetComponent<Collider>());
        Frames();
    }
    // Returns the first racer whose object is not the player's, or null when the player is alone.
    Character* ABot() const {
        for (const auto& ref : Level()->Characters())
            if (&ref->gameObject() != &Level()->Player()->gameObject()) return ref.Get();
        return nullptr;
    }
};

TEST_F(LevelProgressTest, TheLabelsShowTheLevelNumberAndTheBarStartsEmpty) {
    Launch([](Zarvik::DataContainer& d) { d.SetLevel(4); });
    StartRace();
    EXPECT_EQ(TextOf("GameplayPage/Progress/Badge/Number"), "5");
    EXPECT_EQ(TextOf("GameplayPage/Progress/Caption/Number"), "5");
    EXPECT_EQ(Bar()->Value(), 0);
    EXPECT_EQ(Fill(), 0);
}

TEST_F(LevelProgressTest, ThePlayersStepsFillTheBarLegByLeg) {
    Launch();
    StartRace();
    Island* first = FirstIsland();
    ASSERT_NE(first, nullptr);
    const auto& steps = first->Bridges().front()->BridgeParts();
    // Each island is an equal share of the bar, split evenly over the steps of its bridge. With 4
    // islands and 10 steps, one step is worth 0.025.
    float perStep = 1.0f / static_cast<float>(steps.size()) / static_cast<float>(islands.size());

    Build(*Level()->Player(), *steps[0]);
    EXPECT_NEAR(Bar()->Value(), perStep, 1e-5f);
    // Progress goes by the step's place on the bridge, not by how many were built: the third step
    // gives three shares although the second is still open.
    Build(*Level()->Player(), *steps[2]);
    EXPECT_NEAR(Bar()->Value(), 3 * perStep, 1e-5f);
    Build(*Level()->Player(), *steps[1]);
    EXPECT_NEAR(Bar()->Value(), 3 * perStep, 1e-5f) << "the bar never goes back";
    Seconds(0.5f);
    EXPECT_NEAR(Fill(), 3 * perStep, 1e-5f);

    for (auto& step : steps) Build(*Level()->Player(), *step);
    EXPECT_NEAR(Bar()->Value(), 1.0f / static_cast<float>(islands.size()), 1e-5f) << "one island crossed";
}

TEST_F(LevelProgressTest, RivalsStepsDoNotCount) {
    Launch();
    StartRace();
    Character* bot = ABot();
    ASSERT_NE(bot, nullptr);
    // A whole bridge is built, so even a small leak into the player's bar would show.
    for (auto& step : FirstIsland()->Bridges().back()->BridgeParts()) Build(*bot, *step);
    EXPECT_EQ(Bar()->Value(), 0);
}

TEST_F(LevelProgressTest, AWinFillsTheBarAndAHiddenBarShowsItsTargetWhenShownAgain) {
    Launch();
    StartRace();
    Build(*Level()->Player(), *FirstIsland()->Bridges().front()->BridgeParts()[0]);
    Level()->CharacterFinished(*Level()->Player());
    EXPECT_EQ(Bar()->Value(), 1);
    Seconds(1);
    // The page is hidden before the fill is read, so the fill must not depend on the page staying
    // active to reach its target.
    EXPECT_FALSE(Shown("GameplayPage"));
    EXPECT_EQ(Fill(), 1) << "completed when the page went away";
    Find("GameplayPage")->SetActive(true);
    EXPECT_EQ(Fill(), 1);
}
