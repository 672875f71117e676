// The shop as the player meets it on the shipped start page: the racer in view wears what is
// picked, the button buys, wears or says what is missing, and the look lasts into the race.
#include "game/shop/ShopPage.h"

#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/racers/Player.h"
#include "game/shop/CosmeticsCatalogue.h"
#include "game/shop/Wardrobe.h"
#include "tests/game/hud/HudScene.h"
#include "uikit/CoinsCounter.h"

#include <map>

using namespace Engine;
using Vorn::CosmeticKind;

namespace {

struct ShopPageTest : HudScene {
    void OpenShop(int money) {
        Launch([money](Zarvik::DataContainer& d) { d.SetMoney(money); });
        Seconds(0.8f);
        Click("StartPage/ShopButton");
        Seconds(0.4f);
        ASSERT_TRUE(Shown("ShopPage"));
    }
    Vorn::Wardrobe& Wardrobe() const { return *world->FindAll<Vorn::Wardrobe>().front(); }
    std::string Worn(CosmeticKind kind) const {
        const Vorn::CosmeticItem* item = Wardrobe().Shown(kind);
        return item ? item->id : "(none)";
    }
    // The tile of the item with that id.
    std::string Tile(const std::string& id) const {
        const auto& items = Wardrobe().Catalogue()->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].id == id) return "ShopPage/Grid/Tile" + std::to_string(i);
        return "(no " + id + ")";
    }
    std::string Action() const { return TextOf("ShopPage/ActionSlot/Action/Label"); }
    Button& ActionButton() const { return *Get<Button>("ShopPage/ActionSlot/Action"); }
    void Press() { Click("ShopPage/ActionSlot/Action"); }
};

TEST_F(ShopPageTest, TooFewCoinsAreRefusedOnTheButtonSayingHowManyAreMissing) {
    OpenShop(1000);
    Click(Tile("hat-cap"));
    EXPECT_EQ(Action(), "Need 1400 more");
    EXPECT_FALSE(ActionButton().interactable);
    Color red = Get<Image>("ShopPage/ActionSlot/Action")->color;
    EXPECT_GT(red.r, red.g + 0.3f) << "the button turns red";
    EXPECT_EQ(TextOf(Tile("hat-cap") + "/State"), "2400");
    EXPECT_GT(Get<Text>(Tile("hat-cap") + "/State")->color.r, 0.9f);
    Press();
    EXPECT_EQ(Data().Money(), 1000);
    EXPECT_EQ(Data().OwnedCosmetics(), "");
    EXPECT_EQ(Worn(CosmeticKind::Hat), "hat-cap") << "still shown on the racer as a preview";
    Click("ShopPage/BackSlot/Back");
    Seconds(0.4f);
    EXPECT_EQ(Worn(CosmeticKind::Hat), "(none)") << "the preview ends with the page";
    EXPECT_TRUE(Shown("StartPage"));
}

TEST_F(ShopPageTest, BuyingWearsAtOnceAndSwitchingKeepsTheOtherKinds) {
    OpenShop(9000);
    Click(Tile("hat-cap"));
    EXPECT_EQ(Action(), "Buy for 2400");
    Press();
    EXPECT_EQ(Data().Money(), 6600);
    EXPECT_EQ(Get<Trevane::CoinsCounter>("Coins")->GetValue(), 6600);
    EXPECT_EQ(Action(), "Take off");
    EXPECT_EQ(TextOf(Tile("hat-cap") + "/State"), "Worn");

    Click(Tile("trail-blue"));
    Press();
    Click(Tile("hat-top"));
    Press();
    EXPECT_EQ(Data().Money(), 1000);
    EXPECT_EQ(Worn(CosmeticKind::Hat), "hat-top");
    EXPECT_EQ(Worn(CosmeticKind::Trail), "trail-blue");
    EXPECT_EQ(TextOf(Tile("hat-cap") + "/State"), "Owned");

    Click(Tile("hat-cap"));
    EXPECT_EQ(Action(), "Wear");
    Press();
    EXPECT_EQ(Data().WornCosmetics(), "trail-blue,hat-cap");
    EXPECT_EQ(Data().Money(), 1000) << "wearing what is owned is free";

    Click("ShopPage/BackSlot/Back");
    Seconds(0.4f);
    Level()->Restart();
    WaitForNewLevel();
    EXPECT_EQ(Worn(CosmeticKind::Hat), "hat-cap") << "a new level's racer wears what was saved";
    EXPECT_EQ(Worn(CosmeticKind::Trail), "trail-blue");
}

// Everything worn is drawn only: the armour keeps the racer's colour, and nothing under the
// racer takes part in physics or draws from the shared generator.
TEST_F(ShopPageTest, WhatIsWornTouchesNeitherTheColourNorTheRace) {
    Launch();
    Vorn::Player& player = *Level()->Player();
    auto armour = [&player] {
        std::map<std::string, Color> colours;
        for (MeshRenderer* r : player.gameObject().GetComponentsInChildren<MeshRenderer>(true))
            if (r->gameObject().name() == "Armor" || r->gameObject().name() == "Helmet")
                colours[r->gameObject().transform().parent()->gameObject().name()] = r->material().color;
        return colours;
    };
    const auto before = armour();
    const std::size_t colliders = player.gameObject().GetComponentsInChildren<Collider>(true).size();
    const std::size_t bodies = player.gameObject().GetComponentsInChildren<Rigidbody>(true).size();
    const std::string random = Random::State();

    const auto* catalogue = Wardrobe().Catalogue();
    Wardrobe().Dress({catalogue->Find("hat-crown"), catalogue->Find("outfit-white"), catalogue->Find("trail-comet")});
    Frames(30);
    EXPECT_EQ(Worn(CosmeticKind::Hat), "hat-crown");
    EXPECT_EQ(Worn(CosmeticKind::Outfit), "outfit-white");
    EXPECT_EQ(armour(), before);
    EXPECT_EQ(player.gameObject().GetComponentsInChildren<Collider>(true).size(), colliders);
    EXPECT_EQ(player.gameObject().GetComponentsInChildren<Rigidbody>(true).size(), bodies);
    EXPECT_EQ(Random::State(), random);
    auto* torso = player.transform().Find("Model/Torso/Mesh")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(torso->material().color, catalogue->Find("outfit-white")->color);
    EXPECT_TRUE(player.GetComponentInChildren<TrailRenderer>()->isActiveAndEnabled());
}

}  // namespace

namespace {

// Every control of the shop lies inside the screen, on tall and wide phones and windows.
struct Window {
    int width, height;
};
struct ShopFitsTheScreen : ShopPageTest, ::testing::WithParamInterface<Window> {};

TEST_P(ShopFitsTheScreen, EveryControlIsOnScreen) {
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
    OpenShop(0);
    world->GetSystem<UiSystem>().UpdateLayout();
    std::vector<std::string> paths = {"ShopPage/Title",         "ShopPage/Grid",
                                      "ShopPage/Detail",        "ShopPage/ActionSlot/Action",
                                      "ShopPage/BackSlot/Back", "StartPage/ShopButton"};
    for (std::size_t i = 0; i < Wardrobe().Catalogue()->items.size(); ++i)
        paths.push_back("ShopPage/Grid/Tile" + std::to_string(i));
    for (const std::string& path : paths) {
        auto* rect = Get<RectTransform>(path);
        ASSERT_NE(rect, nullptr) << path;
        Vec2 min = rect->LocalToScreen(rect->rect().min), max = rect->LocalToScreen(rect->rect().max);
        EXPECT_GE(min.x, 0) << path;
        EXPECT_GE(min.y, 0) << path;
        EXPECT_LE(max.x, static_cast<float>(Screen::width)) << path;
        EXPECT_LE(max.y, static_cast<float>(Screen::height)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopFitsTheScreen,
                         ::testing::Values(Window{720, 1280}, Window{1080, 2340}, Window{1280, 720}, Window{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
