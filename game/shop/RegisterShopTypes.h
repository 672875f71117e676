#pragma once

namespace Vorn {

// The shop's data-file types and its page's button methods.
void RegisterShopTypes();

}  // namespace Vorn
