#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/blocks/Inventory.h"
#include "game/bridges/Bridge.h"
#include "game/bridges/BridgePart.h"
#include "game/bridges/Island.h"
#include "game/finish/Finish.h"
#include "game/hud/AboveTargetDisplayLayer.h"
#include "game/hud/BridgeArrow.h"
#include "game/hud/ControlsHint.h"
#include "game/hud/CourseMap.h"
#include "game/hud/RacePlace.h"
#include "game/hud/RacerColour.h"
#include "game/hud/StackCounter.h"
#include "game/racers/NicknameView.h"
#include "game/racers/Player.h"
#include "tests/game/hud/HudScene.h"

#include <algorithm>

using namespace Engine;
using Vorn::CourseMap;

// The in-race HUD on the shipped Level scene: racers are put where a case needs them and the
// HUD component asked at once, so no bot walks in between.
struct RaceHud : HudScene {
    void Race(int savedLevel = 0) {
        Launch([savedLevel](Zarvik::DataContainer& d) { d.SetLevel(savedLevel); });
        Level()->StartLevel();
        Seconds(0.5f);
        course = CourseMap::Of(*world);
        ASSERT_GE(course.Islands().size(), 3u);
    }
    Vorn::Player& Player() const { return *Level()->Player(); }
    std::vector<Vorn::Character*> Bots() const {
        std::vector<Vorn::Character*> bots;
        for (const auto& racer : Level()->Characters())
            if (racer && racer.Get() != static_cast<Vorn::Character*>(&Player())) bots.push_back(racer.Get());
        return bots;
    }
    const Vorn::Island& IslandAt(std::size_t i) const { return *course.Islands()[i].Get(); }
    const Vorn::Bridge& BridgeOf(std::size_t island) const { return *IslandAt(island).Bridges().front().Get(); }
    Vec3 IslandCentre(std::size_t i) const { return IslandAt(i).transform().position(); }
    // On the bridge's centre line, `fraction` of the way from its foot to its end.
    Vec3 OnBridge(std::size_t island, float fraction) const {
        const Vorn::Bridge& bridge = BridgeOf(island);
        Vec3 foot = bridge.transform().position(), end = bridge.BridgeEnd()->position();
        return foot + (end - foot) * fraction;
    }
    Vec3 StepCentre(const Vorn::Bridge& bridge, std::size_t step) const {
        return bridge.BridgeParts()[step]->transform().position();
    }

    CourseMap course;
};

TEST_F(RaceHud, TheCourseRunsIslandByIslandThenUpEachBridgeToTheFinish) {
    Race();
    std::vector<std::pair<const char*, Vec3>> way;
    for (std::size_t i = 0; i < course.Islands().size(); ++i) {
        way.emplace_back("island centre", IslandCentre(i));
        way.emplace_back("just before the bridge", OnBridge(i, 0) - Vec3(0, 0, 1));
        way.emplace_back("a quarter up", OnBridge(i, 0.25f));
        way.emplace_back("three quarters up", OnBridge(i, 0.75f));
    }
    way.emplace_back("the finish ground", Level()->Finish()->transform().position());
    for (std::size_t k = 1; k < way.size(); ++k)
        EXPECT_LT(course.Progress(way[k - 1].second), course.Progress(way[k].second))
            << way[k - 1].first << " then " << way[k].first << " (point " << k << ")";
    EXPECT_EQ(course.BridgeAt(IslandCentre(0)).bridge, nullptr);
    EXPECT_EQ(course.BridgeAt(OnBridge(1, 0.5f)).bridge, &BridgeOf(1));
}

TEST_F(RaceHud, ThePlaceCountsTheRacersFartherAlongTheCourse) {
    Race();
    auto* place = Get<Vorn::RacePlace>("GameplayPage/Place/Value");
    ASSERT_NE(place, nullptr);
    std::vector<Vorn::Character*> bots = Bots();
    ASSERT_EQ(bots.size(), 3u);
    struct Case {
        const char* what;
        Vec3 player, bots[3];
        int place;
    } cases[] = {
        {"ahead of all, a bridge up", OnBridge(0, 0.5f), {IslandCentre(0), IslandCentre(0), IslandCentre(0)}, 1},
        {"one bot on the next island", OnBridge(0, 0.5f), {IslandCentre(1), IslandCentre(0), IslandCentre(0)}, 2},
        {"an island ahead outweighs a bridge climbed",
         IslandCentre(1),
         {OnBridge(0, 0.9f), OnBridge(1, 0.2f), IslandCentre(2)},
         3},
        {"last", IslandCentre(0), {OnBridge(0, 0.1f), IslandCentre(1), OnBridge(2, 0.5f)}, 4},
        {"level with a bot is ahead of it",
         OnBridge(1, 0.5f),
         {OnBridge(1, 0.5f), IslandCentre(0), IslandCentre(0)},
         1},
    };
    for (const Case& c : cases) {
        Player().transform().SetPosition(c.player);
        for (std::size_t b = 0; b < bots.size(); ++b) bots[b]->transform().SetPosition(c.bots[b]);
        place->OnFrame();
        EXPECT_EQ(place->Place(), c.place) << c.what;
        EXPECT_EQ(TextOf("GameplayPage/Place/Value"), Vorn::RacePlace::Ordinal(c.place)) << c.what;
    }
    EXPECT_EQ(Vorn::RacePlace::Ordinal(2), "2nd");
    EXPECT_EQ(Vorn::RacePlace::Ordinal(3), "3rd");
    EXPECT_EQ(Vorn::RacePlace::Ordinal(4), "4th");
    EXPECT_EQ(Vorn::RacePlace::Ordinal(11), "11th");
}

TEST_F(RaceHud, TheStackNumberFollowsEveryChangeOfTheStack) {
    Race();
    Vorn::Inventory& stack = *Player().Inventory();
    const Vorn::BlockType own = Player().CollectableBlockType();
    auto number = [&] { return TextOf("GameplayPage/Stack"); };
    EXPECT_EQ(number(), "0");
    stack.SpawnBlocks(own, 5);  // a gate adds
    EXPECT_EQ(number(), "5");
    stack.RemoveBlocks(2);  // a gate takes away
    EXPECT_EQ(number(), "3");
    Vorn::Block* top = stack.GetLastBlock();  // a step laid
    EXPECT_EQ(number(), "2");
    stack.AddBlock(*top);  // picked up again
    EXPECT_EQ(number(), "3");
    stack.DropAllBlocks();  // knocked over
    EXPECT_EQ(number(), "0");
}

TEST_F(RaceHud, OnABridgeTheStepsStillToLayShowBesideTheStack) {
    Race();
    auto* counter = Get<Vorn::StackCounter>("GameplayPage/Stack");
    ASSERT_NE(counter, nullptr);
    const Vorn::Bridge& bridge = BridgeOf(0);
    const std::size_t steps = bridge.BridgeParts().size();
    ASSERT_GE(steps, 6u);

    Player().transform().SetPosition(IslandCentre(0));
    counter->OnFrame();
    EXPECT_EQ(counter->StepsLeft(), -1);
    EXPECT_FALSE(Shown("GameplayPage/Stack/More")) << "off the bridges";

    // Just short of the fourth step's middle: it and every step above it are still to lay.
    const Vec3 before = StepCentre(bridge, 3) - Vec3(0, 0, 0.05f);
    Player().transform().SetPosition(before);
    Player().Inventory()->SpawnBlocks(Player().CollectableBlockType(), 4);
    counter->OnFrame();
    EXPECT_EQ(counter->StepsLeft(), static_cast<int>(steps) - 3);
    EXPECT_TRUE(Shown("GameplayPage/Stack/More"));
    EXPECT_EQ(TextOf("GameplayPage/Stack/More"), std::to_string(steps - 3) + " more steps");
    auto colour = [&] { return Get<Text>("GameplayPage/Stack/More")->color; };
    const Color shortOfBlocks = colour();

    // Two steps ahead laid in the player's colour count no more; a step behind never counted.
    for (std::size_t step : {1u, 4u, 5u})
        bridge.BridgeParts()[step]->OnTriggerEnter(*Player().GetComponent<Collider>());
    Player().transform().SetPosition(before);
    counter->OnFrame();
    EXPECT_EQ(counter->StepsLeft(), static_cast<int>(steps) - 5);
    EXPECT_EQ(TextOf("GameplayPage/Stack/More"), std::to_string(steps - 5) + " more steps");
    Player().Inventory()->SpawnBlocks(Player().CollectableBlockType(), static_cast<int>(steps));
    counter->OnFrame();
    EXPECT_NE(colour(), shortOfBlocks) << "the warning colour goes once the stack pays for the rest";
}

TEST_F(RaceHud, TheStartPageSaysWhichColourIsThePlayers) {
    Launch();
    Seconds(0.5f);
    const Vorn::BlockType own = Player().CollectableBlockType();
    EXPECT_EQ(TextOf("StartPage/You"), "You are " + std::string(Vorn::RacerColour::Name(own)));
    EXPECT_EQ(Get<Image>("StartPage/You/Swatch")->color, Vorn::RacerColour::Of(own));
    for (Vorn::BlockType type :
         {Vorn::BlockType::Diamond, Vorn::BlockType::Gold, Vorn::BlockType::Emerald, Vorn::BlockType::RedStone})
        EXPECT_NE(Vorn::RacerColour::Name(type), "grey");
    EXPECT_EQ(Vorn::RacerColour::Name(Vorn::BlockType::Gold), "yellow");
}

TEST_F(RaceHud, TheTagsKeepClearOfThePauseButtonTheJoystickAndTheStacksNumber) {
    Race();
    auto* layer = Get<Vorn::AboveTargetDisplayLayer>("GameplayPage/NameTags");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->playerStack.Get(), Get<RectTransform>("GameplayPage/Stack"));
    for (const char* control : {"GameplayPage/PauseButton", "GameplayPage/JoystickZone/Base", "GameplayPage/Place"}) {
        auto* rect = Get<RectTransform>(control);
        EXPECT_TRUE(std::any_of(layer->hud.begin(), layer->hud.end(), [&](const auto& r) { return r.Get() == rect; }))
            << control;
    }

    // With the number at the height of the player's tag, the tag stays in sight above it.
    Player().Inventory()->SpawnBlocks(Player().CollectableBlockType(), 3);
    Seconds(1);
    world->GetSystem<UiSystem>().UpdateLayout();
    auto screenRect = [](const RectTransform& r) {
        return Rect{r.LocalToScreen(r.rect().min), r.LocalToScreen(r.rect().max)};
    };
    const GameObject& tag = Player().Nickname()->gameObject();
    const Rect tagRect = screenRect(*tag.GetComponent<RectTransform>());
    const Rect number = screenRect(*Get<RectTransform>("GameplayPage/Stack"));
    EXPECT_GT(tag.GetComponent<CanvasGroup>()->alpha, 0.9f);
    EXPECT_GE(tagRect.min.y, number.max.y) << "the player's tag above the stack's number";
}

TEST_F(RaceHud, TheFirstLevelsArrowPointsAtTheBridgeOnceTheStackPaysForIt) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        Race(level);
        auto* arrow = Player().GetComponentInChildren<Vorn::BridgeArrow>();
        ASSERT_NE(arrow, nullptr);
        Frames();
        EXPECT_FALSE(arrow->Shown()) << "nothing carried";
        const Vorn::Bridge* bridge = Vorn::BridgeArrow::BridgeToTake(IslandAt(0), Player().CollectableBlockType(), 99);
        ASSERT_NE(bridge, nullptr);
        const int needed = static_cast<int>(bridge->BridgeParts().size());
        Player().Inventory()->SpawnBlocks(Player().CollectableBlockType(), needed - 1);
        Frames();
        EXPECT_FALSE(arrow->Shown()) << "one block short";
        Player().Inventory()->SpawnBlocks(Player().CollectableBlockType(), 1);
        Frames();
        EXPECT_EQ(arrow->Shown(), level == 0);
        if (level != 0) continue;
        Vec3 towards = bridge->transform().position() - Player().transform().position();
        Vec3 pointing = arrow->transform().forward();
        towards.y = pointing.y = 0;
        EXPECT_GT(glm::dot(glm::normalize(towards), glm::normalize(pointing)), 0.99f);
    }
}

struct HintCase {
    const char* name;
    int savedLevel;
    bool finger;
    bool shown;
    Vorn::ControlsHint::Kind kind;
};
struct StartHint : HudScene, ::testing::WithParamInterface<HintCase> {};

TEST_P(StartHint, NamesTheControlsThePlayerHasOnTheFirstTwoLevels) {
    const HintCase& c = GetParam();
    Launch([&c](Zarvik::DataContainer& d) { d.SetLevel(c.savedLevel); });
    Seconds(0.3f);
    if (c.finger) {
        input().TouchDown(1, {360, 400});
        Frames();
        input().TouchUp(1, {360, 400});
        Frames();
    }
    ASSERT_EQ(Shown("StartPage/Tutorial"), c.shown);
    if (!c.shown) return;
    const bool touch = c.kind == Vorn::ControlsHint::Kind::Touch;
    EXPECT_EQ(Get<Vorn::ControlsHint>("StartPage/Tutorial")->Showing(), c.kind);
    EXPECT_EQ(Shown("StartPage/Tutorial/Hand"), touch);
    EXPECT_EQ(Shown("StartPage/Tutorial/Caption"), touch);
    EXPECT_EQ(Shown("StartPage/Tutorial/Keys"), !touch);
    if (!touch) {
        const std::string keys = TextOf("StartPage/Tutorial/Keys");
        for (const char* word : {"Arrows", "WASD", "Enter", "Esc", "P"}) EXPECT_NE(keys.find(word), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartHint,
    ::testing::Values(HintCase{"FirstLevelKeys", 0, false, true, Vorn::ControlsHint::Kind::Keys},
                      HintCase{"FirstLevelAfterAFinger", 0, true, true, Vorn::ControlsHint::Kind::Touch},
                      HintCase{"SecondLevelKeys", 1, false, true, Vorn::ControlsHint::Kind::Keys},
                      HintCase{"ThirdLevelNone", 2, false, false, Vorn::ControlsHint::Kind::Keys},
                      HintCase{"TenthLevelNoneEvenWithTouch", 9, true, false, Vorn::ControlsHint::Kind::Touch}),
    [](const auto& info) { return std::string(info.param.name); });
