#pragma once

#include "integration/IAnalyticsService.h"
#include "integration/ISocialService.h"

#include <memory>

namespace Orvel {

// The outside SDKs. Defaults: events.jsonl in the framework's data folder, and a local
// social-network stand-in. Replace them before InitScene loads.
class OutsideServices {
public:
    static IAnalyticsService& Analytics();
    static ISocialService& Social();
    static void SetAnalytics(std::unique_ptr<IAnalyticsService> service);
    static void SetSocial(std::unique_ptr<ISocialService> service);
};

}  // namespace Orvel
