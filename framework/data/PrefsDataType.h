/*
 * Names five kinds of preference value, each with a fixed number.
 */
#pragma once

namespace Zarvik {

enum class PrefsDataType { Int = 0, Float = 1, String = 2, Bool = 3, Json = 4 };

}  // namespace Zarvik
