#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/util/ServiceRegistry.h"
#include "integration/IAnalyticsManager.h"

namespace Orvel {

// Starts the social-network and analytics SDKs and sends the launch events.
class AnalyticsManager : public Engine::Component, public IAnalyticsManager {
public:
    static constexpr const char* LaunchedKey = "Zarvik.Analytics.WasAnalyticsAlreadyLaunched";

    static IAnalyticsManager* Instance() { return Zarvik::ServiceRegistry::Current<AnalyticsManager>(); }

    // True once the social-network SDK is initialised and the app activated.
    bool IsInitialized() const { return _isInitialized; }

    void SendStartLevel(int levelNumber) override;
    void SendFailLevel(int levelNumber) override;
    void SendCompleteLevel(int levelNumber) override;

    void OnCreate() override;

private:
    void Initialize();
    void InitializeSocial();
    bool WasAnalyticsAlreadyLaunched() const;
    void SetWasAnalyticsAlreadyLaunched(bool value);

    bool _isInitialized = false;
};

}  // namespace Orvel
