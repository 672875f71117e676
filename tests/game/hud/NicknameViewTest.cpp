#include "game/racers/NicknameView.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/racers/Character.h"
#include "game/racers/Player.h"
#include "tests/game/hud/HudScene.h"

#include <set>

using namespace Engine;
using Vorn::Character;
using Vorn::NicknameView;

struct NicknameViewTest : HudScene {
    void StartRace() {
        Seconds(0.8f);
        Tap(Key::Enter);
        Frames();
    }
    // Keeps the last match, so this is the last bot in the list, or null if there is none.
    Character* ABot() {
        Character* bot = nullptr;
        for (const auto& ref : Level()->Characters())
            if (&ref->gameObject() != &Level()->Player()->gameObject()) bot = ref.Get();
        return bot;
    }
};

TEST_F(NicknameViewTest, EveryRacerGetsALabelledTagOnTheGameplayPage) {
    Launch([](Zarvik::DataContainer& d) { d.SetNickname("Zed"); });
    StartRace();
    // A set drops repeats, so the size check at the end fails if two racers share a name.
    std::set<std::string> names;
    for (const auto& ref : Level()->Characters()) {
        Character* racer = ref.Get();
        NicknameView* tag = racer->Nickname();
        ASSERT_NE(tag, nullptr);
        // In the tag layer, drawn first on the gameplay page: beneath the HUD.
        EXPECT_EQ(tag->gameObject().parent(), Find("GameplayPage/NameTags"));
        EXPECT_EQ(Find("GameplayPage/NameTags")->parent(), Find("GameplayPage"));
        EXPECT_EQ(Find("GameplayPage")->children().front().get(), Find("GameplayPage/NameTags"));
        EXPECT_TRUE(tag->gameObject().activeInHierarchy());
        EXPECT_EQ(tag->textDisplay->text, tag->Nickname());
        EXPECT_FALSE(tag->Nickname().empty());
        names.insert(tag->Nickname());
        // The tag follows the point above the racer's head (as of the tag's update: bots
        // walking later in the frame move on a little), pulled in where it would leave the screen.
        Vec3 head = Camera::Main()->WorldToViewport(racer->transform().position() + Vec3(0, 2.4f, 0));
        auto* rect = tag->gameObject().GetComponent<RectTransform>();
        // Only the middle half is checked, x 180 to 540 of 720. A tag less than 360 wide fits
        // there without being pulled sideways, so its anchor should match the head.
        if (head.x > 0.25f && head.x < 0.75f) {
            EXPECT_NEAR(rect->anchorMin.x, head.x, 0.01f);
            EXPECT_NEAR(rect->anchorMin.y, head.y, 0.05f) << "or moved up clear of a nearer tag";
        }
        // One more frame lets the layout take up the latest anchors before the corners are read.
        Frames();
        const Vec2 lo = rect->LocalToScreen(rect->rect().min), hi = rect->LocalToScreen(rect->rect().max);
        // A tag hidden through its alpha stays active and keeps a position, so only visible ones
        // must lie on the screen.
        if (tag->GetComponent<CanvasGroup>()->alpha > 0) {
            EXPECT_TRUE(lo.x >= 0 && hi.x <= 720 && lo.y >= 0 && hi.y <= 1280)
                << tag->Nickname() << " leaves the screen: " << lo.x << ", " << lo.y << " … " << hi.x << ", " << hi.y;
        }
    }
    EXPECT_EQ(names.size(), Level()->Characters().size());
    EXPECT_EQ(Level()->Player()->Nickname()->textDisplay->text, "Zed");
}

TEST_F(NicknameViewTest, ATagIsGoneTheFrameAfterItsRacer) {
    Launch();
    StartRace();
    Character* bot = ABot();
    ASSERT_NE(bot, nullptr);
    // Refs are taken before the destruction and turn false when their object goes. The player's
    // tag is watched too, to show that only the bot's is removed.
    Ref<GameObject> tag(&bot->Nickname()->gameObject());
    Ref<GameObject> playerTag(&Level()->Player()->Nickname()->gameObject());
    world->Destroy(&bot->gameObject());
    Frames(2);
    EXPECT_FALSE(tag);
    EXPECT_TRUE(playerTag);
}

TEST_F(NicknameViewTest, AFallenRacersTagComesDownOntoItsBody) {
    Launch();
    StartRace();
    Character* bot = ABot();
    ASSERT_NE(bot, nullptr);
    auto* rect = bot->Nickname()->GetComponent<RectTransform>();
    // Copied before the fall, because the rect keeps changing as the tag follows the body.
    const float standing = rect->anchorMin.y;
    bot->Fall();
    Frames(2);
    ASSERT_TRUE(bot->IsFallen());
    // Lying down, the body is a metre or so above the ground, the tag just over it.
    const Vec3 feet = Camera::Main()->WorldToViewport(bot->transform().position());
    EXPECT_LT(rect->anchorMin.y, standing - 0.01f) << "the tag does not hang where the head was";
    // The tolerance is about 77 pixels of the 1280, leaving room for the height of the lying body
    // and the tag's gap above it.
    EXPECT_NEAR(rect->anchorMin.y, feet.y, 0.06f);
}

TEST_F(NicknameViewTest, ALongNameIsCutWithAnEllipsisOnTheTagAlone) {
    const std::string name = "Maximilian Longname";
    Launch([&](Zarvik::DataContainer& d) { d.SetNickname(name); });
    StartRace();
    NicknameView* tag = Level()->Player()->Nickname();
    EXPECT_EQ(tag->Nickname(), name);
    const std::string shown = tag->textDisplay->text;
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    EXPECT_EQ(name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
    tag->UpdateNickname("\u5C0F\u660E");
    EXPECT_EQ(tag->textDisplay->text, "\u5C0F\u660E");
}
