#include "game/effects/MotionPreference.h"

#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"

namespace Vorn {

bool MotionPreference::Reduced() {
    Zarvik::IDataManager* data = Zarvik::DataManager::Instance();
    return data && data->DataContainer().ReduceMotion();
}

}  // namespace Vorn
