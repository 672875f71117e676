#include "game/shop/ShopLedger.h"

#include "engine/platform/PrefsStore.h"
#include "framework/data/PrefsKey.h"
#include "game/shop/CosmeticsCatalogue.h"

#include <algorithm>
#include <sstream>

namespace Vorn {

namespace {
std::function<void()> g_betweenDebitAndGrant;

const std::string& Key(Zarvik::PrefsKey key) {
    static const std::string money = Zarvik::PrefsKeyName(Zarvik::PrefsKey::Money);
    static const std::string owned = Zarvik::PrefsKeyName(Zarvik::PrefsKey::OwnedCosmetics);
    static const std::string worn = Zarvik::PrefsKeyName(Zarvik::PrefsKey::WornCosmetics);
    return key == Zarvik::PrefsKey::Money ? money : key == Zarvik::PrefsKey::OwnedCosmetics ? owned : worn;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> ids;
    std::istringstream in(text);
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

std::string Join(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void ShopLedger::SetBetweenDebitAndGrant(std::function<void()> hook) { g_betweenDebitAndGrant = std::move(hook); }

int ShopLedger::Money() const { return std::max(0, _store->GetInt(Key(Zarvik::PrefsKey::Money), 0)); }
std::vector<std::string> ShopLedger::Owned() const {
    return Split(_store->GetString(Key(Zarvik::PrefsKey::OwnedCosmetics)));
}
std::vector<std::string> ShopLedger::Worn() const {
    return Split(_store->GetString(Key(Zarvik::PrefsKey::WornCosmetics)));
}
bool ShopLedger::Owns(const std::string& id) const { return Contains(Owned(), id); }
bool ShopLedger::Wears(const std::string& id) const { return Contains(Worn(), id); }

std::vector<const CosmeticItem*> ShopLedger::WornItems() const {
    std::vector<const CosmeticItem*> items;
    for (const std::string& id : Worn()) {
        const CosmeticItem* item = _catalogue->Find(id);
        bool kindTaken = item && std::any_of(items.begin(), items.end(),
                                             [item](const CosmeticItem* other) { return other->kind == item->kind; });
        if (item && !kindTaken) items.push_back(item);
    }
    return items;
}

int ShopLedger::Shortfall(const CosmeticItem& item) const { return std::max(0, item.price - Money()); }

std::vector<std::string> ShopLedger::WornWith(const CosmeticItem& item, bool wear) const {
    std::vector<std::string> worn;
    // Ids the catalogue no longer has stay saved: a later file may bring the item back.
    for (const std::string& id : Worn()) {
        const CosmeticItem* other = _catalogue->Find(id);
        if (id != item.id && (!other || other->kind != item.kind)) worn.push_back(id);
    }
    if (wear) worn.push_back(item.id);
    return worn;
}

ShopLedger::Outcome ShopLedger::Buy(const CosmeticItem& item) {
    if (Owns(item.id)) return Outcome::AlreadyOwned;
    const int money = Money();
    if (money < item.price) return Outcome::TooFewCoins;
    std::vector<std::string> owned = Owned();
    owned.push_back(item.id);
    const std::vector<std::string> worn = WornWith(item, true);
    auto purchase = _store->Begin();
    bool written = _store->SetInt(Key(Zarvik::PrefsKey::Money), money - item.price);
    if (g_betweenDebitAndGrant) g_betweenDebitAndGrant();
    written = written && _store->SetString(Key(Zarvik::PrefsKey::OwnedCosmetics), Join(owned));
    written = written && _store->SetString(Key(Zarvik::PrefsKey::WornCosmetics), Join(worn));
    return written && purchase.Commit() ? Outcome::Bought : Outcome::NotSaved;
}

ShopLedger::Outcome ShopLedger::Wear(const CosmeticItem& item) {
    if (!Owns(item.id)) return Outcome::NotOwned;
    return _store->SetString(Key(Zarvik::PrefsKey::WornCosmetics), Join(WornWith(item, true))) ? Outcome::Worn
                                                                                               : Outcome::NotSaved;
}

ShopLedger::Outcome ShopLedger::TakeOff(const CosmeticItem& item) {
    if (!Owns(item.id)) return Outcome::NotOwned;
    return _store->SetString(Key(Zarvik::PrefsKey::WornCosmetics), Join(WornWith(item, false))) ? Outcome::TakenOff
                                                                                                : Outcome::NotSaved;
}

}  // namespace Vorn
