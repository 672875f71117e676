#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shop/ShopLedger.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Trevane {
class BasePage;
class CoinsCounter;
}  // namespace Trevane

namespace Vorn {

class CosmeticsCatalogue;
class Wardrobe;

// The shop, opened from the start page: a tile per item (price, owned or worn), and one button
// that buys, wears or takes off the item picked, or says how many coins are missing. The item
// picked is shown on the player's racer, which stands in view beside the page.
class ShopPage : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;

    void Open();
    // Back to the start page; the racer wears what the save says again.
    void Close();
    void Select(std::size_t index);
    // What the button says it does for the item picked.
    void Act();

    std::optional<std::size_t> Selected() const { return _selected; }
    // How the last press of the button went (none before one).
    std::optional<ShopLedger::Outcome> LastOutcome() const { return _lastOutcome; }

private:
    struct Tile {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::Text> state;
        Engine::Ref<Engine::GameObject> frame;
    };

    void BuildTiles();
    void Refresh();
    Wardrobe* PlayerWardrobe() const;
    ShopLedger Ledger() const;

    std::shared_ptr<CosmeticsCatalogue> _catalogue;
    Engine::Ref<Trevane::BasePage> _startPage;
    Engine::Ref<Engine::RectTransform> _grid;
    Engine::Ref<Engine::GameObject> _tileTemplate;
    Engine::Ref<Engine::Button> _action;
    Engine::Ref<Engine::Text> _actionLabel;
    Engine::Ref<Engine::Text> _detail;
    Engine::Ref<Trevane::CoinsCounter> _coins;
    int _columns = 3;
    Engine::Vec2 _tileSize{200, 140};
    float _spacing = 16;
    Engine::Color _buyColor{0.24f, 0.75f, 0.35f, 1};
    Engine::Color _refusedColor{0.78f, 0.27f, 0.24f, 1};
    Engine::Color _wearColor{0.24f, 0.48f, 0.9f, 1};
    std::vector<Tile> _tiles;
    std::optional<std::size_t> _selected;
    std::optional<ShopLedger::Outcome> _lastOutcome;
};

}  // namespace Vorn
