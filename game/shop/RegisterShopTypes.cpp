#include "game/shop/RegisterShopTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/shop/CosmeticsCatalogue.h"
#include "game/shop/ShopPage.h"
#include "game/shop/Wardrobe.h"

namespace Vorn {

void RegisterShopTypes() {
    Engine::TypeRegistry::RegisterResource<CosmeticsCatalogue>("CosmeticsCatalogue");
    Engine::TypeRegistry::RegisterComponent<Wardrobe>("Wardrobe");
    Engine::TypeRegistry::RegisterComponent<ShopPage>("ShopPage");
    Engine::UiActions::RegisterMethod("ShopPage.Open", &ShopPage::Open);
    Engine::UiActions::RegisterMethod("ShopPage.Close", &ShopPage::Close);
}

}  // namespace Vorn
