#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "framework/haptics/TapticType.h"

namespace Zarvik {

// Gives feedback of its kind when its UI element is clicked.
class TapticButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    TapticType tapticType() const { return _tapticType; }
    void SetTapticType(TapticType type) { _tapticType = type; }

    void OnPointerClick(const Engine::PointerEventData& event) override;

    void Serialize(Engine::Archive& a) override;

private:
    TapticType _tapticType = TapticType::Selection;
};

}  // namespace Zarvik
