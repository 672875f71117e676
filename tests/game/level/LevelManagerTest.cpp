#include "engine/core/Random.h"
#include "tests/game/support/Course.h"

#include <limits>

using namespace Vorn;
using Engine::Vec3;

namespace {

class LevelManagerTest : public Course {
protected:
    // A course template with the player first and `bots` bots after it.
    Engine::GameObject* CourseWith(int bots, const std::string& name = "Course") {
        Engine::GameObject* course = Inactive(name);
        Racer<Player>("Player", {0, 0, 0})->transform().SetParent(&course->transform());
        // Bots line up beside the player at x = 0: the first at 3, the second at 6, the third at
        // 9, so no two racers share a spot.
        for (int i = 0; i < bots; ++i)
            Racer<Bot>("Bot" + std::to_string(i), {3.0f * (i + 1), 0, 0})->transform().SetParent(&course->transform());
        return Store(course);
    }
    std::vector<BlockType> Colours(LevelManager& lm) {
        std::vector<BlockType> out;
        for (auto& c : lm.Characters()) out.push_back(c->CollectableBlockType());
        return out;
    }
};

TEST_F(LevelManagerTest, EveryRacerGetsItsOwnColourAndTheFifthRepeatsTheFirst) {
    // The colours are dealt at random, so several seeds are tried to keep one lucky shuffle from
    // passing. The seed in the course name keeps the templates apart.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Engine::Random::Seed(seed);
        LevelManager* lm = Level({CourseWith(4, "Course" + std::to_string(seed))});
        std::vector<BlockType> colours = Colours(*lm);
        ASSERT_EQ(colours.size(), 5u);
        // Four different values with Default ruled out. The fifth racer starts over at the first
        // colour, as index 4 modulo 4 is 0.
        std::set<BlockType> distinct(colours.begin(), colours.begin() + 4);
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_FALSE(distinct.count(BlockType::Default));
        EXPECT_EQ(colours[4], colours[0]);
        // The manager and its racers are cleared away, and a frame is run, before the next seed
        // builds another. A manager that finds one already present removes itself.
        world.Destroy(&lm->gameObject());
        for (auto& c : lm->Characters()) world.Destroy(&c->gameObject());
        Frames(1);
    }
}

TEST_F(LevelManagerTest, BotsGetTheShuffledNameAtTheirOwnPosition) {
    prefs->SetString("Nickname", "Zed");
    Engine::Random::Seed(11);
    LevelManager* lm = Level({CourseWith(3)});
    Frames(1);
    std::set<std::string> names;
    const auto& racers = lm->Characters();
    for (std::size_t i = 0; i < racers.size(); ++i) {
        const std::string& shown = racers[i]->Nickname()->Nickname();
        // The player shows the saved nickname instead of a list entry, so only bot names go into
        // the uniqueness check.
        if (racers[i].Get() == lm->Player()) {
            EXPECT_EQ(shown, "Zed");
            continue;
        }
        EXPECT_TRUE(std::count(settings->nicknames.begin(), settings->nicknames.end(), shown)) << shown;
        names.insert(shown);
    }
    EXPECT_EQ(names.size(), 3u) << "no two bots share an entry";
}

TEST_F(LevelManagerTest, TooFewNicknamesIsReportedAndTheRestGoUnnamed) {
    settings->nicknames = {"Only"};
    Engine::LogCapture log;
    LevelManager* lm = Level({CourseWith(2)});
    // The player counts as a racer here: two bots and the player make 3, against a list of 1.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "1 nicknames for 3 racers"));
    EXPECT_EQ(lm->Characters().size(), 3u);
}

TEST_F(LevelManagerTest, NoTemplatesIsReportedAndNothingLoads) {
    Engine::LogCapture log;
    settings->levels.clear();
    // Built by hand on an inactive object, because the settings must be assigned before activation
    // makes the manager load its level.
    Engine::GameObject* o = Inactive("LevelManager");
    auto* lm = o->AddComponent<LevelManager>();
    lm->levelSettings = settings;
    o->SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no level template"));
    EXPECT_TRUE(lm->Characters().empty());
    // The start is reported even though no course could be loaded.
    EXPECT_EQ(progression, (std::vector<std::string>{"Start Level0"}));
}

TEST_F(LevelManagerTest, TheSavedIndexPicksTheTemplateModuloTheirNumber) {
    prefs->SetInt("Level", 3);
    Engine::GameObject* first = CourseWith(1, "First");
    LevelManager* lm = Level({first, CourseWith(2, "Second"), CourseWith(3, "Third")});
    // Index 3 modulo 3 templates is 0, so "First" loads with its one bot and the player. The
    // report below keeps the unreduced number 3.
    EXPECT_EQ(lm->Characters().size(), 2u);
    EXPECT_EQ(progression, (std::vector<std::string>{"Start Level3"}));
}

TEST_F(LevelManagerTest, AWinPaysAdvancesAndReportsThenRaisesOnce) {
    LevelManager* lm = Level({CourseWith(2)});
    prefs->SetInt("Money", 50);
    std::vector<std::string> order;
    lm->OnFinished.Add([&] { order.push_back("finished"); });
    // Reads the saved level inside the handler, so "level=1" shows that the advance was stored
    // before OnWin was raised.
    lm->OnWin.Add([&] { order.push_back("win level=" + std::to_string(RaceServices::SavedLevel())); });
    lm->CharacterFinished(*lm->Player());
    int reward = RaceServices::SavedMoney() - 50;
    // Rewards run from 1000 to 1199, as the upper bound is left out. The exact amount is random,
    // so later checks work from the measured difference.
    EXPECT_GE(reward, 1000);
    EXPECT_LT(reward, 1200);
    EXPECT_EQ(ui->EarnedMoney(), reward);
    EXPECT_EQ(ui->CurrentPage(), UIManager::Page::Win);
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "win level=1"}));
    EXPECT_EQ(progression, (std::vector<std::string>{"Start Level0", "Complete Level0"}));
    EXPECT_EQ(sounds, (std::vector<RaceServices::Sound>{RaceServices::Sound::Win}));

    // A fall-out or a late finisher after the outcome changes nothing.
    lm->Lose();
    lm->CharacterFinished(*lm->Characters()[1]);
    EXPECT_EQ(RaceServices::SavedMoney(), 50 + reward);
    EXPECT_EQ(RaceServices::SavedLevel(), 1);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(progression.size(), 2u);
}

// The reward and the level advance commit together: a game killed in between would
// otherwise pay the same level again on the next run.
TEST_F(LevelManagerTest, AWinsRewardAndLevelAdvanceLandTogether) {
    LevelManager* lm = Level({CourseWith(2)});
    prefs->SetInt("Money", 50);
    // A second store on the same file sees what has been committed, not what the game's own store
    // may still be holding back.
    auto observer = Engine::PrefsStore::Open(prefsFile).store;
    ASSERT_TRUE(observer);
    std::vector<std::string> seen;
    RaceServices::ProgressionReported().Add([&](RaceServices::Progression status, const std::string&) {
        if (status == RaceServices::Progression::Complete)
            seen.push_back(std::to_string(observer->GetInt("Money")) + "/" + std::to_string(observer->GetInt("Level")));
    });
    lm->OnWin.Add([&] {
        seen.push_back(std::to_string(observer->GetInt("Money") > 50) + "/" +
                       std::to_string(observer->GetInt("Level")));
    });
    lm->CharacterFinished(*lm->Player());
    // At the Complete report the file still has the old pair, 50 and level 0. By OnWin both have
    // changed: the first 1 is the result of money > 50, the second is the level. Separate commits
    // could show up as a mixed pair such as 1/0.
    EXPECT_EQ(seen, (std::vector<std::string>{"50/0", "1/1"}));
}

TEST_F(LevelManagerTest, MoneyAndLevelStopAtTheTopInsteadOfWrapping) {
    // Only 5 below the limit, while a win pays at least 1000, so a plain addition would overflow.
    // The sum must stop at the maximum, and so must the level.
    prefs->SetInt("Money", std::numeric_limits<int>::max() - 5);
    prefs->SetInt("Level", std::numeric_limits<int>::max());
    LevelManager* lm = Level({CourseWith(2)});
    lm->CharacterFinished(*lm->Player());
    EXPECT_EQ(RaceServices::SavedMoney(), std::numeric_limits<int>::max());
    EXPECT_EQ(RaceServices::SavedLevel(), std::numeric_limits<int>::max());
    EXPECT_EQ(progression.back(), "Complete Level2147483647");
}

TEST_F(LevelManagerTest, ALossPaysTheConsolationAndKeepsTheLevel) {
    prefs->SetInt("Level", 4);
    LevelManager* lm = Level({CourseWith(2)});
    Frames(1);
    std::vector<std::string> order;
    lm->OnFinished.Add([&] { order.push_back("finished"); });
    lm->OnLose.Add([&] { order.push_back("lose money=" + std::to_string(RaceServices::SavedMoney())); });
    // A bot reaching the finish first decides the race as a loss for the player.
    lm->CharacterFinished(*lm->Characters()[2]);
    // Money started at zero, so 80 is the consolation itself, already saved when OnLose is raised.
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "lose money=80"}));
    EXPECT_EQ(RaceServices::SavedLevel(), 4);
    EXPECT_EQ(ui->CurrentPage(), UIManager::Page::Lose);
    EXPECT_EQ(progression, (std::vector<std::string>{"Start Level4", "Fail Level4"}));
    EXPECT_FALSE(lm->Player()->Movement()->movementEnabled) << "racers stop on the outcome";
}

TEST_F(LevelManagerTest, StartLevelRaisesBeforeTheGameplayPageOpens) {
    LevelManager* lm = Level({CourseWith(1)});
    // Starts as Win, which neither expectation names, so reading Start afterwards proves that the
    // handler ran.
    UIManager::Page seen = UIManager::Page::Win;
    lm->OnLevelStarted.Add([&] { seen = ui->CurrentPage(); });
    lm->StartLevel();
    EXPECT_EQ(seen, UIManager::Page::Start);
    EXPECT_EQ(ui->CurrentPage(), UIManager::Page::Gameplay);
}

TEST_F(LevelManagerTest, ASecondManagerRemovesItself) {
    LevelManager* first = Level({CourseWith(1)});
    Engine::GameObject* o = Inactive("Second");
    auto* second = o->AddComponent<LevelManager>();
    second->levelSettings = settings;
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(LevelManager::Instance(), first);
    EXPECT_EQ(RaceContext::Of(world), first) << "the race the folders below the level see";
    EXPECT_EQ(world.FindAll<LevelManager>().size(), 1u);
}

TEST_F(LevelManagerTest, TheRaceIsGoneWithItsManager) {
    LevelManager* lm = Level({CourseWith(1)});
    world.DestroyImmediate(&lm->gameObject());
    EXPECT_EQ(RaceContext::Of(world), nullptr);
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

}  // namespace
