// Purchases and wearing against a real save file.
#include "game/shop/ShopLedger.h"

#include "engine/platform/PrefsStore.h"
#include "game/shop/CosmeticsCatalogue.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

using Vorn::CosmeticItem;
using Vorn::CosmeticKind;
using Vorn::ShopLedger;
using Outcome = ShopLedger::Outcome;

namespace {

CosmeticItem Item(std::string id, CosmeticKind kind, int price) {
    CosmeticItem item;
    item.id = std::move(id);
    item.name = item.id;
    item.kind = kind;
    item.price = price;
    return item;
}

Vorn::CosmeticsCatalogue SmallCatalogue() {
    Vorn::CosmeticsCatalogue catalogue;
    catalogue.items = {Item("cap", CosmeticKind::Hat, 2400), Item("crown", CosmeticKind::Hat, 3300),
                       Item("ribbon", CosmeticKind::Trail, 2600)};
    return catalogue;
}

std::unique_ptr<Engine::PrefsStore> OpenSave(const std::filesystem::path& file) {
    auto opened = Engine::PrefsStore::Open(file);
    EXPECT_TRUE(opened.ok()) << opened.error;
    return std::move(opened.store);
}

enum class Act { Buy, Wear, TakeOff };

struct ShopCase {
    const char* name;
    int money;
    const char* owned;
    const char* worn;
    Act act;
    const char* item;
    Outcome outcome;
    int moneyAfter;
    const char* ownedAfter;
    const char* wornAfter;
};

class ShopCases : public ::testing::TestWithParam<ShopCase> {};

TEST_P(ShopCases, ChangeTheSaveAsThePlayerWouldExpect) {
    const ShopCase& c = GetParam();
    TempDir dir;
    const Vorn::CosmeticsCatalogue catalogue = SmallCatalogue();
    {
        auto save = OpenSave(dir / "prefs.sqlite");
        save->SetInt("Money", c.money);
        save->SetString("OwnedCosmetics", c.owned);
        save->SetString("WornCosmetics", c.worn);
        ShopLedger ledger(*save, catalogue);
        const CosmeticItem& item = *catalogue.Find(c.item);
        Outcome outcome = c.act == Act::Buy    ? ledger.Buy(item)
                          : c.act == Act::Wear ? ledger.Wear(item)
                                               : ledger.TakeOff(item);
        EXPECT_EQ(outcome, c.outcome);
    }
    auto reopened = OpenSave(dir / "prefs.sqlite");
    EXPECT_EQ(reopened->GetInt("Money"), c.moneyAfter);
    EXPECT_EQ(reopened->GetString("OwnedCosmetics"), c.ownedAfter);
    EXPECT_EQ(reopened->GetString("WornCosmetics"), c.wornAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopCases,
    ::testing::Values(ShopCase{"BuyWithEnoughCoinsPaysAndWearsAtOnce", 3000, "", "", Act::Buy, "cap", Outcome::Bought,
                               600, "cap", "cap"},
                      ShopCase{"BuyWithExactlyThePriceLeavesNothing", 2400, "", "", Act::Buy, "cap", Outcome::Bought, 0,
                               "cap", "cap"},
                      ShopCase{"BuyWithTooFewCoinsChangesNothing", 2399, "", "", Act::Buy, "cap", Outcome::TooFewCoins,
                               2399, "", ""},
                      ShopCase{"BuyWithMoneySavedBelowZeroIsRefused", -50, "", "", Act::Buy, "cap",
                               Outcome::TooFewCoins, -50, "", ""},
                      ShopCase{"BuyWhatIsOwnedChargesNothing", 9000, "cap", "", Act::Buy, "cap", Outcome::AlreadyOwned,
                               9000, "cap", ""},
                      ShopCase{"BuyReplacesTheWornItemOfItsKindOnly", 5000, "cap,ribbon", "cap,ribbon", Act::Buy,
                               "crown", Outcome::Bought, 1700, "cap,ribbon,crown", "ribbon,crown"},
                      ShopCase{"WearSwitchesTheWornHat", 0, "cap,crown", "cap", Act::Wear, "crown", Outcome::Worn, 0,
                               "cap,crown", "crown"},
                      ShopCase{"WearAnotherKindKeepsTheHat", 0, "cap,ribbon", "cap", Act::Wear, "ribbon", Outcome::Worn,
                               0, "cap,ribbon", "cap,ribbon"},
                      ShopCase{"WearWhatIsNotOwnedIsRefused", 9000, "cap", "cap", Act::Wear, "crown", Outcome::NotOwned,
                               9000, "cap", "cap"},
                      ShopCase{"TakeOffLeavesTheOtherKinds", 0, "cap,ribbon", "cap,ribbon", Act::TakeOff, "cap",
                               Outcome::TakenOff, 0, "cap,ribbon", "ribbon"},
                      // An item dropped from the data file stays saved, so a later file can bring it back.
                      ShopCase{"IdsTheCatalogueLacksAreKept", 0, "retired,cap,crown", "retired,cap", Act::Wear, "crown",
                               Outcome::Worn, 0, "retired,cap,crown", "retired,crown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopLedger, WornItemsAreTheCataloguesAtMostOnePerKind) {
    TempDir dir;
    const Vorn::CosmeticsCatalogue catalogue = SmallCatalogue();
    auto save = OpenSave(dir / "prefs.sqlite");
    save->SetString("WornCosmetics", "retired,crown,cap,,ribbon");
    auto worn = ShopLedger(*save, catalogue).WornItems();
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(worn[0]->id, "crown");
    EXPECT_EQ(worn[1]->id, "ribbon");
}

// A save from before the shop has none of its keys: nothing is owned or worn, and its money
// buys as any other.
TEST(ShopLedger, ASaveFromBeforeTheShopKeepsItsMoneyAndBuys) {
    TempDir dir;
    const Vorn::CosmeticsCatalogue catalogue = SmallCatalogue();
    {
        auto save = OpenSave(dir / "prefs.sqlite");
        save->SetInt("Money", 2500);
        save->SetInt("Level", 3);
    }
    auto save = OpenSave(dir / "prefs.sqlite");
    ShopLedger ledger(*save, catalogue);
    EXPECT_EQ(ledger.Money(), 2500);
    EXPECT_TRUE(ledger.WornItems().empty());
    EXPECT_FALSE(ledger.Owns("cap"));
    EXPECT_EQ(ledger.Shortfall(*catalogue.Find("crown")), 800);
    EXPECT_EQ(ledger.Buy(*catalogue.Find("cap")), Outcome::Bought);
    EXPECT_EQ(save->GetInt("Money"), 100);
    EXPECT_EQ(save->GetInt("Level"), 3);
}

// A game killed by SIGKILL in the middle of a purchase, with the save on disk: after the
// debit it has paid nothing and owns nothing; once the purchase returned it has both.
struct Kill {
    const char* name;
    bool betweenDebitAndGrant;
    int moneyAfter;
    const char* ownedAfter;
};
class PurchaseKilled : public ::testing::TestWithParam<Kill> {};

TEST_P(PurchaseKilled, LeavesBothOrNeither) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    OpenSave(file)->SetInt("Money", 3000);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = Engine::PrefsStore::Open(file);
        if (!opened.ok()) _exit(2);
        const Vorn::CosmeticsCatalogue catalogue = SmallCatalogue();
        if (GetParam().betweenDebitAndGrant) ShopLedger::SetBetweenDebitAndGrant([] { raise(SIGKILL); });
        ShopLedger(*opened.store, catalogue).Buy(*catalogue.Find("cap"));
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was not killed: " << status;
    auto save = OpenSave(file);
    EXPECT_EQ(save->GetInt("Money"), GetParam().moneyAfter);
    EXPECT_EQ(save->GetString("OwnedCosmetics"), GetParam().ownedAfter);
}

INSTANTIATE_TEST_SUITE_P(Shop, PurchaseKilled,
                         ::testing::Values(Kill{"BetweenDebitAndGrant", true, 3000, ""},
                                           Kill{"AfterThePurchase", false, 600, "cap"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
