/*
 * Converts between bool and int; negative numbers also count as true.
 */
#pragma once

namespace Zarvik {

class ConvertExtensions {
public:
    static int ToInt(bool value) { return value ? 1 : 0; }
    static bool ToBool(int value) { return value != 0; }
};

}  // namespace Zarvik
