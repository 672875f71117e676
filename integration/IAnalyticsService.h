#pragma once

#include "integration/ProgressionStatus.h"

#include <string>

namespace Orvel {

// The analytics SDK as the game uses it; a real SDK can stand behind it.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void SendDesignEvent(const std::string& name) = 0;
    virtual void SendProgressionEvent(ProgressionStatus status, const std::string& name) = 0;
};

}  // namespace Orvel
