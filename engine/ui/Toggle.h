#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <vector>

namespace Engine {

class Graphic;

// An on/off control; a click flips it. `graphic` (a check mark) is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;
    std::vector<UiAction> onValueChangedActions;

    void Serialize(Archive& a) override;
    void OnCreate() override;
    void OnPointerClick(const PointerEventData& event) override;

    bool isOn() const { return _isOn; }
    // Raises the bindings and onValueChanged with the new state, only on a real change.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

private:
    void ShowGraphic() const;
    bool _isOn = false;
};

}  // namespace Engine
