#include "game/bridges/Bridge.h"
#include "game/racers/DieZone.h"
#include "tests/game/support/Course.h"

using namespace Vorn;
using Engine::Vec3;

namespace {

class CharacterTest : public Course {
protected:
    Player* player = nullptr;
    Bot* bot = nullptr;
    LevelManager* level = nullptr;

    void SetUp() override {
        // Must come first, because Racer takes its block prefab from the template that
        // Course::SetUp stores.
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, 0});
        bot = Racer<Bot>("Bot", {10, 0, 0});
        level = Level();
        Frames(1);
    }
    // Brings the player against the bot; the player's body is the moving one.
    void Bump() {
        auto* rb = player->GetComponent<Engine::Rigidbody>();
        rb->SetKinematic(false);
        // The bot stands at x = 10, so the centres are 0.7 apart, less than the two radii of 0.4
        // together, and the capsules overlap.
        player->transform().SetPosition({9.3f, 0, 0});
        Frames(3);
    }
    bool Down(Character& c) { return c.IsFallen(); }
};

// One row of the clash table: the stacks going in, who falls, and the first haptic expected.
struct Clash {
    int playerBlocks, botBlocks;
    bool playerFalls;
    RaceServices::Haptic haptic;
};

class ClashTest : public CharacterTest, public ::testing::WithParamInterface<Clash> {};

TEST_P(ClashTest, FewerBlocksFallsAndTiesGoAgainstTheBot) {
    Clash c = GetParam();
    Load(*player, c.playerBlocks);
    Load(*bot, c.botBlocks);
    // Cleared after loading, so that front() below is the first haptic of the clash itself.
    haptics.clear();
    Bump();
    EXPECT_EQ(Down(*player), c.playerFalls);
    EXPECT_EQ(Down(*bot), !c.playerFalls);
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.front(), c.haptic);
    EXPECT_EQ(Count(RaceServices::Sound::Collide), 1) << "decided once, by the player";
    // Player and Bot are different types, so one side is cast to Character to give the conditional
    // a common type.
    Character& loser = c.playerFalls ? static_cast<Character&>(*player) : *bot;
    EXPECT_EQ(loser.Inventory()->blocksCount(), 0) << "the fallen racer drops its stack";
    EXPECT_FALSE(loser.collectTrigger->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Stacks, ClashTest,
                         ::testing::Values(Clash{3, 3, false, RaceServices::Haptic::ImpactMedium},
                                           Clash{0, 0, false, RaceServices::Haptic::ImpactMedium},
                                           Clash{5, 2, false, RaceServices::Haptic::ImpactMedium},
                                           Clash{2, 5, true, RaceServices::Haptic::NotificationWarning}),
                         [](const auto& info) {
                             return "Player" + std::to_string(info.param.playerBlocks) + "Bot" +
                                    std::to_string(info.param.botBlocks);
                         });

TEST_F(CharacterTest, TheLosingPlayerDropsGreyBlocksWithOneImpact) {
    Load(*player, 2);
    Load(*bot, 5);
    // Copied before the clash, because the fall empties the inventory and the blocks could not be
    // reached through it afterwards.
    std::vector<Engine::Ref<Block>> carried(player->Inventory()->Blocks().begin(), player->Inventory()->Blocks().end());
    haptics.clear();
    Bump();
    ASSERT_TRUE(Down(*player));
    // Two blocks are dropped, yet a single light impact follows the warning: it is sent per fall,
    // not per block.
    EXPECT_EQ(haptics, (std::vector<RaceServices::Haptic>{RaceServices::Haptic::NotificationWarning,
                                                          RaceServices::Haptic::ImpactLight}));
    for (auto& b : carried) EXPECT_EQ(b->CurrentBlockType(), BlockType::Default);
}

TEST_F(CharacterTest, NobodyIsKnockedOverInsideABridge) {
    // The box covers x from 7.5 to 11.5, so both the bot at 10 and the bump position at 9.3 are
    // inside it.
    Engine::GameObject* bridge = TriggerBox("Bridge", {9.5f, 0, 0}, {4, 4, 4});
    bridge->AddComponent<Bridge>();
    bridge->SetActive(true);
    // Five blocks against none would knock the player over anywhere else, so it is the bridge that
    // prevents the fall.
    Load(*bot, 5);
    Frames(2);
    EXPECT_FALSE(bot->Interactable);
    Bump();
    EXPECT_FALSE(Down(*player));
    EXPECT_FALSE(Down(*bot));
    bot->transform().SetPosition({30, 0, 0});
    Frames(3);
    EXPECT_TRUE(bot->Interactable) << "leaving the bridge restores it";
}

TEST_F(CharacterTest, AFallenRacerGetsUpOnUnscaledTime) {
    auto* mover = player->Movement();
    player->Fall();
    EXPECT_FALSE(mover->movementEnabled);
    EXPECT_TRUE(player->CharacterAnimatorController()->GetAnimator()->GetBool("Fall"));
    EXPECT_FALSE(player->GetComponent<Engine::Collider>()->enabled());
    // Scaled time now stands still. The racer must still be down after 1.4 seconds of frames and
    // up again by 1.6.
    world.Time().timeScale = 0;
    Seconds(1.4f);
    EXPECT_TRUE(Down(*player));
    Seconds(0.2f);
    EXPECT_FALSE(Down(*player)) << "the pause does not stretch the get-up";
    EXPECT_TRUE(mover->movementEnabled);
    EXPECT_FALSE(player->CharacterAnimatorController()->GetAnimator()->GetBool("Fall"));
    EXPECT_TRUE(player->GetComponent<Engine::Collider>()->enabled());
    EXPECT_TRUE(player->collectTrigger->gameObject().activeSelf());
}

TEST_F(CharacterTest, ARacerDownWhenTheRaceIsDecidedStaysStopped) {
    player->Fall();
    // The race is decided while the player is down. The get-up still runs its course, but it must
    // not switch movement back on.
    level->CharacterFinished(*bot);
    Seconds(2);
    EXPECT_FALSE(Down(*player));
    EXPECT_FALSE(player->Movement()->movementEnabled);
}

TEST_F(CharacterTest, GreyBlocksTakeThePickersColourOthersAreIgnored) {
    BlockType mine = player->CollectableBlockType();
    BlockType other = bot->CollectableBlockType();
    // Both blocks lie half a unit away, inside the pickup radius of 0.8, so colour alone decides
    // which one is taken.
    Block* grey = LooseBlock(BlockType::Default, {0.5f, 0, 0});
    Block* foreign = LooseBlock(other, {0, 0, 0.5f});
    Frames(3);
    ASSERT_EQ(player->Inventory()->blocksCount(), 1);
    EXPECT_EQ(player->Inventory()->Blocks()[0].Get(), grey);
    EXPECT_EQ(grey->CurrentBlockType(), mine);
    EXPECT_TRUE(foreign->InteractEnabled());
    EXPECT_EQ(foreign->CurrentBlockType(), other);
}

TEST_F(CharacterTest, InitializeColoursTheArmourAndTags) {
    EXPECT_EQ(player->armorMeshes[0]->sharedMaterial, settings->GetMaterialByType(player->CollectableBlockType()));
    ASSERT_NE(player->Nickname(), nullptr);
    EXPECT_EQ(player->Nickname()->Target(), &player->gameObject());
    // SetUp removes any earlier prefs file, so no nickname has been saved here.
    EXPECT_EQ(player->Nickname()->Nickname(), "Player") << "the saved nickname, default when none";
    EXPECT_EQ(player->Nickname()->gameObject().parent(), ui->gameplayPage.Get());
}

TEST_F(CharacterTest, TheFallOutVolumeLosesAtOnceAndSendsBlocksHome) {
    // The zone spans y from -21 to -19, so putting an object at y = -20 drops it straight in.
    Engine::GameObject* zone = TriggerBox("DieZone", {0, -20, 0}, {100, 2, 100});
    zone->AddComponent<DieZone>();
    zone->SetActive(true);
    Load(*player, 2);
    int finished = 0;
    level->OnFinished.Add([&] { ++finished; });
    // Created at height 0 and only then moved into the zone, so the final check shows that it
    // returns to where it was created.
    Block* loose = LooseBlock(bot->CollectableBlockType(), {20, 0, 0});
    loose->transform().SetPosition({20, -20, 0});
    player->transform().SetPosition({0, -20, 0});
    Frames(3);
    EXPECT_EQ(level->RaceOutcome(), LevelManager::Outcome::Lost);
    // Falling out settles the outcome as Lost without raising OnFinished.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(player->Inventory()->blocksCount(), 0);
    EXPECT_FALSE(player->collectTrigger->gameObject().activeSelf());
    EXPECT_EQ(loose->transform().position(), Vec3(20, 0, 0));
}

}  // namespace
