#include "uikit/ReduceMotionToggleButton.h"

#include "engine/ui/Toggle.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"

using namespace Engine;

namespace Trevane {

void ReduceMotionToggleButton::OnCreate() { _toggle = GetComponent<Toggle>(); }

void ReduceMotionToggleButton::OnBeforeFirstFrame() {
    Zarvik::IDataManager* data = Zarvik::DataManager::Instance();
    Toggle* toggle = _toggle.Get();
    if (!data || !toggle) return;
    toggle->SetIsOnWithoutNotify(data->DataContainer().ReduceMotion());
    Ref<ReduceMotionToggleButton> self(this);
    toggle->onValueChanged.Add([self](bool reduced) {
        if (self) self->OnClick(reduced);
    });
}

void ReduceMotionToggleButton::OnClick(bool reduced) {
    if (Zarvik::IDataManager* data = Zarvik::DataManager::Instance()) data->DataContainer().SetReduceMotion(reduced);
}

}  // namespace Trevane
