/*
 * Gives access to two preference stores and one data container by reference, so an implementation
 * must have all three to hand.
 */
#pragma once

#include "framework/data/IPrefsManager.h"

namespace Zarvik {

class DataContainer;

class IDataManager {
public:
    virtual ~IDataManager() = default;
    virtual IPrefsManager& EncryptedPrefsManager() = 0;
    virtual IPrefsManager& DefaultPrefsManager() = 0;
    virtual Zarvik::DataContainer& DataContainer() = 0;
};

}  // namespace Zarvik
