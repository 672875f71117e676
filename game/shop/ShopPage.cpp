#include "game/shop/ShopPage.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Framework.h"
#include "game/shop/CosmeticsCatalogue.h"
#include "game/shop/Wardrobe.h"
#include "uikit/BasePage.h"
#include "uikit/CoinsCounter.h"

namespace Vorn {

namespace {
constexpr Engine::Color kAffordable{1, 0.85f, 0.3f, 1};
constexpr Engine::Color kTooDear{1, 0.45f, 0.4f, 1};
constexpr Engine::Color kOwned{0.85f, 0.9f, 1, 1};

template <class T> T* ChildComponent(Engine::GameObject& object, const char* name) {
    Engine::Transform* child = object.transform().Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void ShopPage::Serialize(Engine::Archive& a) {
    a("catalogue", _catalogue)("startPage", _startPage)("grid", _grid)("tileTemplate", _tileTemplate);
    a("action", _action)("actionLabel", _actionLabel)("detail", _detail)("coins", _coins);
    a("columns", _columns)("tileSize", _tileSize)("spacing", _spacing);
    a("buyColor", _buyColor)("refusedColor", _refusedColor)("wearColor", _wearColor);
    if (a.Reading()) a.Require(_columns >= 1, "columns", "1 or more");
}

ShopLedger ShopPage::Ledger() const { return ShopLedger(Zarvik::Framework::Prefs(), *_catalogue); }

Wardrobe* ShopPage::PlayerWardrobe() const {
    auto wardrobes = world().FindAll<Wardrobe>();
    return wardrobes.empty() ? nullptr : wardrobes.front();
}

// Made on the first opening only, so a run that never opens the shop makes no objects for it.
void ShopPage::BuildTiles() {
    if (!_tiles.empty() || !_catalogue || !_tileTemplate || !_grid) return;
    Engine::GameObject& source = *_tileTemplate;
    for (std::size_t i = 0; i < _catalogue->items.size(); ++i) {
        const CosmeticItem& item = _catalogue->items[i];
        Engine::GameObject* tile = world().Instantiate(source, &_grid->transform());
        tile->SetName("Tile" + std::to_string(i));
        auto* rect = tile->GetComponent<Engine::RectTransform>();
        const int column = static_cast<int>(i) % _columns, row = static_cast<int>(i) / _columns;
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = _tileSize;
        rect->anchoredPosition = {_spacing + column * (_tileSize.x + _spacing),
                                  -(_spacing + row * (_tileSize.y + _spacing))};
        if (auto* name = ChildComponent<Engine::Text>(*tile, "Name")) name->text = item.name;
        if (auto* swatch = ChildComponent<Engine::Image>(*tile, "Swatch")) swatch->color = item.color;
        if (auto* icon = ChildComponent<Engine::Text>(*tile, "Icon"))
            icon->text = item.kind == CosmeticKind::Hat ? "🎩" : item.kind == CosmeticKind::Outfit ? "👕" : "✨";
        Engine::Ref<ShopPage> page(this);
        if (auto* button = tile->GetComponent<Engine::Button>())
            button->onClick.Add([page, i] {
                if (page) page->Select(i);
            });
        Engine::Transform* frame = tile->transform().Find("Selected");
        _tiles.push_back({Engine::Ref<Engine::GameObject>(tile),
                          Engine::Ref<Engine::Text>(ChildComponent<Engine::Text>(*tile, "State")),
                          Engine::Ref<Engine::GameObject>(frame ? &frame->gameObject() : nullptr)});
        tile->SetActive(true);
    }
    if (_action)
        _action->onClick.Add([page = Engine::Ref<ShopPage>(this)] {
            if (page) page->Act();
        });
}

void ShopPage::Open() {
    if (!_catalogue) return;
    BuildTiles();
    if (!_selected && !_catalogue->items.empty()) {
        auto worn = Ledger().WornItems();
        _selected = 0;
        if (!worn.empty())
            for (std::size_t i = 0; i < _catalogue->items.size(); ++i)
                if (&_catalogue->items[i] == worn.front()) _selected = i;
    }
    if (_coins) _coins->SetValue(Ledger().Money());
    if (_selected) Select(*_selected);
    if (auto* page = GetComponent<Trevane::BasePage>()) page->Show();
    if (_startPage) _startPage->Hide();
}

void ShopPage::Close() {
    if (Wardrobe* wardrobe = PlayerWardrobe()) wardrobe->DressFromSave();
    if (auto* page = GetComponent<Trevane::BasePage>()) page->Hide();
    if (_startPage) _startPage->Show();
}

void ShopPage::Select(std::size_t index) {
    if (!_catalogue || index >= _catalogue->items.size()) return;
    _selected = index;
    if (Wardrobe* wardrobe = PlayerWardrobe()) wardrobe->Preview(_catalogue->items[index]);
    Refresh();
}

void ShopPage::Act() {
    if (!_catalogue || !_selected) return;
    const CosmeticItem& item = _catalogue->items[*_selected];
    ShopLedger ledger = Ledger();
    if (!ledger.Owns(item.id)) {
        _lastOutcome = ledger.Buy(item);
        if (_lastOutcome == ShopLedger::Outcome::Bought && _coins) _coins->Remove(item.price);
    } else {
        _lastOutcome = ledger.Wears(item.id) ? ledger.TakeOff(item) : ledger.Wear(item);
    }
    if (Wardrobe* wardrobe = PlayerWardrobe()) {
        wardrobe->DressFromSave();
        if (!ledger.Wears(item.id)) wardrobe->Preview(item);
    }
    Refresh();
}

void ShopPage::Refresh() {
    ShopLedger ledger = Ledger();
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const CosmeticItem& item = _catalogue->items[i];
        if (Engine::Text* state = _tiles[i].state.Get()) {
            const bool owned = ledger.Owns(item.id);
            state->text = ledger.Wears(item.id) ? "Worn" : owned ? "Owned" : std::to_string(item.price);
            state->color = owned ? kOwned : ledger.Shortfall(item) > 0 ? kTooDear : kAffordable;
        }
        if (Engine::GameObject* frame = _tiles[i].frame.Get()) frame->SetActive(_selected == i);
    }
    if (!_selected) return;
    const CosmeticItem& item = _catalogue->items[*_selected];
    if (Engine::Text* detail = _detail.Get())
        detail->text = item.name + " · " + std::string(CosmeticKindName(item.kind));
    const int shortfall = ledger.Owns(item.id) ? 0 : ledger.Shortfall(item);
    std::string label = ledger.Wears(item.id)  ? "Take off"
                        : ledger.Owns(item.id) ? "Wear"
                        : shortfall > 0        ? "Need " + std::to_string(shortfall) + " more"
                                               : "Buy for " + std::to_string(item.price);
    if (_actionLabel) _actionLabel->text = label;
    if (Engine::Button* action = _action.Get()) {
        action->SetInteractable(shortfall == 0);
        if (auto* image = action->gameObject().GetComponent<Engine::Image>())
            image->color = shortfall > 0 ? _refusedColor : ledger.Owns(item.id) ? _wearColor : _buyColor;
    }
}

}  // namespace Vorn
