#pragma once

namespace Vorn {

// Block and racer colour. Racers are dealt only Diamond … RedStone; Default is the grey
// that any racer may collect.
enum class BlockType {
    Default = 0,
    Diamond = 1,
    Gold = 2,
    Emerald = 3,
    RedStone = 4,
};

}  // namespace Vorn
