/*
 * Lists the feedback kinds, whose numbers VibrationTapticClient uses as indexes into its table.
 */
#pragma once

namespace Zarvik {

enum class TapticType {
    ImpactLight = 0,
    ImpactMedium = 1,
    ImpactHeavy = 2,
    NotificationSuccess = 3,
    NotificationWarning = 4,
    NotificationError = 5,
    Selection = 6,
    Soft = 7,
};

}  // namespace Zarvik
