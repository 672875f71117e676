/*
 * Lets callers report level starts, failures and completions without depending on the component
 * that sends them.
 */
#pragma once

namespace Orvel {

class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    // Progression events named "level_<n>".
    virtual void SendStartLevel(int levelNumber) = 0;
    virtual void SendFailLevel(int levelNumber) = 0;
    virtual void SendCompleteLevel(int levelNumber) = 0;
};

}  // namespace Orvel
