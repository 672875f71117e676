#include "game/finish/Finish.h"

#include "engine/graphics/ParticleBurst.h"
#include "engine/graphics/WorldText.h"
#include "engine/ui/Text.h"
#include "game/finish/PodiumCelebration.h"
#include "game/finish/ResultCaption.h"
#include "tests/game/support/Course.h"

using namespace Vorn;
using Engine::Vec3;

namespace {

// A finish volume at x = 20 with its podium beside it; four racers, the player first.
class FinishTest : public Course {
protected:
    Player* player = nullptr;
    std::vector<Bot*> bots;
    Finish* finish = nullptr;
    LevelManager* level = nullptr;
    int finished = 0, won = 0, lost = 0;

    void SetUp() override {
        Course::SetUp();
        player = Racer<Player>("Player", {0, 0, 0});
        for (int i = 0; i < 3; ++i) bots.push_back(Racer<Bot>("Bot" + std::to_string(i), {0, 0, 10.0f + 5 * i}));
        Engine::GameObject* line = TriggerBox("Finish", {20, 0, 0}, {2, 2, 2});
        finish = line->AddComponent<Finish>();
        finish->collider = line->GetComponent<Engine::Collider>();
        for (auto [field, x] :
             {std::pair{&finish->firstPlace, 30.0f}, {&finish->secondPlace, 32.0f}, {&finish->thirdPlace, 34.0f}}) {
            Engine::GameObject* column = world.CreateObject("Place", &line->transform());
            column->transform().SetPosition({x, 0, 0});
            *field = column;
            Engine::GameObject* label = world.CreateObject("Name", &column->transform());
            finish->nameLabels.push_back(label->AddComponent<Engine::WorldText>());
        }
        line->SetActive(true);
        level = Level();
        level->OnFinished.Add([this] { ++finished; });
        level->OnWin.Add([this] { ++won; });
        level->OnLose.Add([this] { ++lost; });
        Frames(1);
    }
    std::string Label(int place) const { return finish->nameLabels[static_cast<std::size_t>(place)]->text; }
    static std::string Name(const Character& racer) { return Character::NicknameOf(racer); }
    float Height(Engine::Ref<Engine::GameObject>& place) { return place->transform().localPosition().y; }
    void Collect(Character& racer, int n) {
        for (int i = 0; i < n; ++i)
            LooseBlock(racer.CollectableBlockType(), racer.transform().position() + Vec3(0.3f, 0, 0));
        Frames(2);
    }
};

TEST_F(FinishTest, TheFirstBodyDecidesAndLaterArrivalsDoNothing) {
    MoveTo(*bots[2], {20, 0, 0});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(won, 0);
    EXPECT_EQ(bots[2]->transform().parent(), &finish->firstPlace->transform());
    // The finish switches its own collider off after the first arrival, so later racers pass
    // without being noticed.
    EXPECT_FALSE(finish->collider->enabled());

    MoveTo(*player, {20, 0, 0});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(won, 0);
    EXPECT_EQ(Count(RaceServices::Sound::Lose), 1);
    EXPECT_EQ(Count(RaceServices::Sound::Win), 0);
}

TEST_F(FinishTest, ThePlayerFirstWinsAndTheNearestTwoJoinThePodium) {
    // From the line at x = 20 the bots are about 8.2, 14.4 and 28.3 away in the order 1, 0, 2, so
    // filling the places in list order would fail.
    bots[1]->transform().SetPosition({18, 0, 8});   // nearest
    bots[0]->transform().SetPosition({12, 0, 12});  // second nearest
    MoveTo(*player, {20, 0, 0});
    EXPECT_EQ(won, 1);
    EXPECT_EQ(player->transform().parent(), &finish->firstPlace->transform());
    EXPECT_EQ(bots[1]->transform().parent(), &finish->secondPlace->transform());
    EXPECT_EQ(bots[0]->transform().parent(), &finish->thirdPlace->transform());
    EXPECT_EQ(bots[2]->transform().parent(), nullptr) << "the rest stay where they are";
    // The runner-up is put exactly on its column, not merely made its child.
    EXPECT_EQ(bots[1]->transform().position(), finish->secondPlace->transform().position());
    EXPECT_EQ(player->CharacterAnimatorController()->GetAnimator()->LastTrigger(), "Happy");
    EXPECT_EQ(bots[1]->CharacterAnimatorController()->GetAnimator()->LastTrigger(), "Sad");
    EXPECT_EQ(bots[0]->CharacterAnimatorController()->GetAnimator()->LastTrigger(), "Sad2");
}

// The result page's lines: a bot's win names the bot, the player's the player, a fall says so;
// the podium's labels and the page's line name the places.
TEST_F(FinishTest, TheResultSaysWhyAndNamesThePodium) {
    Engine::GameObject* page = Inactive("Page");
    auto* caption = page->AddComponent<ResultCaption>();
    caption->reason = world.CreateObject("Reason", &page->transform())->AddComponent<Engine::Text>();
    caption->podium = world.CreateObject("Podium", &page->transform())->AddComponent<Engine::Text>();
    page->SetActive(true);
    Frames(1);
    EXPECT_EQ(caption->reason->text, "") << "nothing decided yet";
    EXPECT_EQ(Label(0), "");

    bots[0]->transform().SetPosition({18, 0, 8});  // nearest: second; then the player
    MoveTo(*bots[2], {20, 0, 0});
    ASSERT_FALSE(Name(*bots[2]).empty());
    EXPECT_NE(Name(*bots[2]), Name(*player));
    EXPECT_EQ(level->HowLost(), LevelManager::LoseReason::Beaten);
    EXPECT_EQ(caption->reason->text, Name(*bots[2]) + " won");
    EXPECT_EQ(caption->podium->text, "2nd " + Name(*bots[0]) + "   3rd " + Name(*player))
        << "the page shows the podium once it is filled";
    EXPECT_EQ(Label(0), Name(*bots[2]));
    EXPECT_EQ(Label(1), Name(*bots[0]));
    EXPECT_EQ(Label(2), Name(*player));
}

TEST_F(FinishTest, TheResultOfAWinAndOfAFall) {
    MoveTo(*player, {20, 0, 0});
    EXPECT_EQ(Name(*player), "Player") << "the saved nickname";
    EXPECT_EQ(ResultCaption::ReasonText(*level), "Player won");
    EXPECT_EQ(Label(0), "Player");
    EXPECT_EQ(level->HowLost(), LevelManager::LoseReason::None);
}

TEST_F(FinishTest, AFallOffTheCourseIsTheReason) {
    level->Lose();
    EXPECT_EQ(level->HowLost(), LevelManager::LoseReason::FellOff);
    EXPECT_EQ(ResultCaption::ReasonText(*level), "You fell off");
    EXPECT_EQ(ResultCaption::PodiumText(*level), "");
    MoveTo(*bots[0], {20, 0, 0});
    EXPECT_EQ(ResultCaption::ReasonText(*level), "You fell off") << "a later finish changes nothing";
}

TEST_F(FinishTest, APickupVolumeTouchingTheLineFinishesNothing) {
    // The box reaches from x = 19 to 21, and the player stops at 17.9, which is 1.1 short of its
    // near face.
    MoveTo(*player, {20 - 1.0f - 1.1f, 0, 0});
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(finish->collider->enabled());
}

TEST_F(FinishTest, PodiumRisesWithTheWinnersCollectedBlocksCappedAt100) {
    struct Case {
        int collected;
        float first, second, third;
    };
    // The counts must rise from case to case, because the winner's total carries over and can only
    // be topped up. At 250 the first column stops at 100, and the others get a half and a third of
    // that, not of 250.
    for (Case c : {Case{0, 0, 0, 0}, Case{6, 6, 3, 2}, Case{250, 100, 50, 100.0f / 3}}) {
        SCOPED_TRACE(c.collected);
        for (auto* place : {&finish->firstPlace, &finish->secondPlace, &finish->thirdPlace}) {
            // Puts the columns back on the ground, leaving x and z alone, so each case starts from
            // height 0.
            Vec3 p = (*place)->transform().localPosition();
            (*place)->transform().SetLocalPosition({p.x, 0, p.z});
        }
        Player& winner = *player;
        int have = winner.Inventory()->TotalCollectedBlocksCount();
        // Collects only what is missing: 6 in the second case, then 250 - 6 = 244.
        if (c.collected > have) Collect(winner, c.collected - have);
        ASSERT_EQ(winner.Inventory()->TotalCollectedBlocksCount(), c.collected);
        finish->AnimateBlocks(winner);
        Seconds(0.45f);
        EXPECT_EQ(Height(finish->firstPlace), 0) << "a half-second pause first";
        // Now at 1.55 s: the second column is up while the first is still rising.
        Seconds(1.1f);
        // With nothing collected the first column stays at 0, so it cannot be below its target.
        if (c.collected > 0) {
            EXPECT_LT(Height(finish->firstPlace), c.first);
        }
        EXPECT_NEAR(Height(finish->secondPlace), c.second, 1e-3f) << "the second column is done at 1.5 s";
        // At 2.55 s the first and third columns must be up too.
        Seconds(1.0f);
        EXPECT_NEAR(Height(finish->firstPlace), c.first, 1e-3f);
        EXPECT_NEAR(Height(finish->thirdPlace), c.third, 1e-3f);
        EXPECT_FLOAT_EQ(finish->firstPlace->transform().localPosition().x, 30 - 20) << "only the height changes";
    }
}

TEST_F(FinishTest, AfterAFallOutTheFinishNoLongerPaysOrReports) {
    level->Lose();
    // Read after the loss, so only a change made by the later arrival would show.
    int money = RaceServices::SavedMoney();
    MoveTo(*bots[0], {20, 0, 0});
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(RaceServices::SavedMoney(), money);
    EXPECT_EQ(bots[0]->transform().parent(), nullptr);
}

}  // namespace

TEST_F(FinishTest, ConfettiFallsOnThePodiumOnceTheWinnerHasRisenWhoeverWon) {
    Engine::GameObject* party = world.CreateObject("Celebration", &finish->transform());
    auto* burst = party->AddComponent<Engine::ParticleBurst>();
    auto* celebration = party->AddComponent<PodiumCelebration>();
    // Assigned before the frame that follows, so the celebration has its burst when it first runs.
    celebration->confetti = {burst};
    Frames(1);
    MoveTo(*bots[0], {20, 0, 0});
    // A bot wins here without having collected a block, and the confetti still waits: nothing at 1
    // s, playing at 2.6 s, by which time the podium test has its first column fully up.
    Seconds(1);
    EXPECT_FALSE(burst->isPlaying());
    Seconds(1.6f);
    EXPECT_TRUE(celebration->Celebrated());
    EXPECT_TRUE(burst->isPlaying());
}
