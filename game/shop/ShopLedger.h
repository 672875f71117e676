#pragma once

#include "game/shop/CosmeticItem.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class PrefsStore;
}

namespace Vorn {

class CosmeticsCatalogue;

// The player's coins, owned and worn items, read from and written to the save on every call.
// A purchase takes its coins and records the item in one transaction: a game killed at any
// moment has either paid and got the item, or neither.
class ShopLedger {
public:
    enum class Outcome { Bought, Worn, TakenOff, TooFewCoins, AlreadyOwned, NotOwned, NotSaved };

    ShopLedger(Engine::PrefsStore& store, const CosmeticsCatalogue& catalogue)
        : _store(&store), _catalogue(&catalogue) {}

    int Money() const;
    bool Owns(const std::string& id) const;
    bool Wears(const std::string& id) const;
    // The items worn that the catalogue still has, at most one per kind.
    std::vector<const CosmeticItem*> WornItems() const;
    // Coins still missing for the item; 0 when the player can pay.
    int Shortfall(const CosmeticItem& item) const;

    // Pays, records the item as owned and wears it in place of the worn one of its kind.
    Outcome Buy(const CosmeticItem& item);
    // Wears an owned item in place of the worn one of its kind.
    Outcome Wear(const CosmeticItem& item);
    Outcome TakeOff(const CosmeticItem& item);

    // Runs inside a purchase's transaction, after the coins are taken and before the item is
    // recorded: where a test kills the game.
    static void SetBetweenDebitAndGrant(std::function<void()> hook);

private:
    std::vector<std::string> Owned() const;
    std::vector<std::string> Worn() const;
    // The worn ids with the item's kind replaced by it (or only taken off).
    std::vector<std::string> WornWith(const CosmeticItem& item, bool wear) const;

    Engine::PrefsStore* _store;
    const CosmeticsCatalogue* _catalogue;
};

}  // namespace Vorn
