#pragma once

namespace Zarvik {

// Open: the plain store; Encrypted: the checksummed store.
enum class PrefsContainerType { Open = 0, Encrypted = 1 };

}  // namespace Zarvik
