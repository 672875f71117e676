#include "framework/util/EnumExtensions.h"

#include "framework/audio/OverrideAudioSettingsFlag.h"
#include "framework/audio/SFXName.h"
#include "framework/data/PrefsDataType.h"
#include "framework/data/PrefsKey.h"
#include "framework/haptics/TapticType.h"
#include "framework/scenes/LoadSceneResult.h"
#include "framework/scenes/SceneName.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Zarvik;

namespace {
// Three names, though max + 1 would give 41.
enum class Gaps { A = 0, B = 3, C = 40 };
enum class Negative { Low = -100, Minus = -1, Zero = 0 };
// 255 + 1 wraps to 0 in this type, so a counter of the same width could never step past Top.
enum class Bytes : std::uint8_t { First = 0, Top = 255 };
// No fixed underlying type: only 0 to 3, the values two bits hold, may be cast to it without
// undefined behaviour.
enum Plain { PlainOne = 1, PlainTwo = 2 };
}  // namespace

TEST(EnumExtensionsTest, CountsTheNamedValuesOfEveryKindOfEnumeration) {
    struct Case {
        const char* name;
        int count;
        int expected;
    } cases[] = {
        {"SFXName", EnumExtensions::GetEnumElementsCount<SFXName>(), 6},
        {"SceneName", EnumExtensions::GetEnumElementsCount<SceneName>(), 2},
        {"PrefsKey", EnumExtensions::GetEnumElementsCount<PrefsKey>(), 13},
        {"TapticType", EnumExtensions::GetEnumElementsCount<TapticType>(), 8},
        {"LoadSceneResult", EnumExtensions::GetEnumElementsCount<LoadSceneResult>(), 3},
        {"PrefsDataType", EnumExtensions::GetEnumElementsCount<PrefsDataType>(), 5},
        {"OverrideAudioSettingsFlag", EnumExtensions::GetEnumElementsCount<OverrideAudioSettingsFlag>(), 5},
        // Not max + 1: gaps, negative values, a byte-sized type whose top value is its limit.
        {"Gaps", EnumExtensions::GetEnumElementsCount<Gaps>(), 3},
        {"Negative", EnumExtensions::GetEnumElementsCount<Negative>(), 3},
        {"Bytes", EnumExtensions::GetEnumElementsCount<Bytes>(), 2},
        {"Plain", EnumExtensions::GetEnumElementsCount<Plain>(), 2},
        {"value of SFXName", EnumExtensions::GetEnumElementsCount(SFXName::Win), 6},
    };
    for (const Case& c : cases) EXPECT_EQ(c.count, c.expected) << c.name;
}
