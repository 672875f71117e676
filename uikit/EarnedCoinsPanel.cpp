/*
 * Writes a money label either at once or by a count that begins at whatever number the label
 * shows.
 */
#include "uikit/EarnedCoinsPanel.h"

#include "engine/core/Archive.h"
#include "engine/ui/Text.h"
#include "uikit/CountingLabel.h"

#include <string>

using namespace Engine;

namespace Trevane {

void EarnedCoinsPanel::Serialize(Archive& a) {
    a("txtValue", _txtValue)("updateDuration", _updateDuration)("updateEase", _updateEase);
}

EarnedCoinsPanel& EarnedCoinsPanel::SetValue(int value) {
    if (Text* label = _txtValue.Get()) label->text = std::to_string(value);
    return *this;
}

void EarnedCoinsPanel::AnimateTo(int value) {
    Text* label = _txtValue.Get();
    if (!label) return;
    // Two counts must not write the same label. One stopped at 40 on its way to 100 leaves 40
    // there, and the next starts from it.
    _updateTween.Kill();
    _updateTween = CountingLabel::Count(*label, value, _updateDuration, _updateEase);
}

void EarnedCoinsPanel::EXAMPLE() {
    SetValue(0);
    AnimateTo(100);
    SetValue(34);
    AnimateTo(0);
}

}  // namespace Trevane
