#include "framework/haptics/TapticManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/ServiceSettings.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"
#include "framework/haptics/HapticsSettings.h"
#include "framework/haptics/TapticClient.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {
TapticManager* TapticManager::Instance() { return ServiceRegistry::Current<TapticManager>(); }

TapticClient* TapticManager::Client() const { return _tapticClient.Get(); }

void TapticManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::DeactivateAndDestroy())) return;
    _tapticClient = dynamic_cast<TapticClient*>(ServiceSettings<HapticsSettings>::Get().tapticClient.Get());
}

bool TapticManager::Enabled() const {
    IDataManager* data = DataManager::Instance();
    // A missing data service counts as switched off.
    return data && data->DataContainer().TapticEnabled();
}

void TapticManager::SetEnabled(bool value) {
    if (IDataManager* data = DataManager::Instance())
        data->DataContainer().SetTapticEnabled(value);
    else
        Engine::Log::Warning("No data service: the haptics switch is not stored");
    OnTapticEnabled.Invoke(value);
}

void TapticManager::Call(TapticType type) {
    TapticClient* client = _tapticClient.Get();
    // Both switches are read on each request, so a change applies from the next one.
    if (client && Enabled() && ServiceSettings<HapticsSettings>::Get().tapticEnabled) client->Call(type);
}

}  // namespace Zarvik
