/*
 * Binds the tile's four public references to their data names, so that other code can fill the
 * texts and the logo.
 */
#include "uikit/ItemUpgrade.h"

#include "engine/core/Archive.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Trevane {

void ItemUpgrade::Serialize(Engine::Archive& a) {
    a("txtUpgradeLevel", _txtUpgradeLevel)("txtUpgradeType", _txtUpgradeType)("txtPrice", _txtPrice)("imgUpgradeLogo",
                                                                                                     _imgUpgradeLogo);
}

}  // namespace Trevane
