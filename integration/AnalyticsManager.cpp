#include "integration/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "framework/core/Framework.h"
#include "framework/util/ServiceInstance.h"
#include "integration/OutsideServices.h"

#include <fmt/format.h>

namespace Orvel {

void AnalyticsManager::OnCreate() {
    if (!Zarvik::ClaimServiceInstance(
            *this, Zarvik::DuplicateRule::LogAndDestroy(Engine::LogLevel::Error, "AnalyticsManager already exists!")))
        return;
    Initialize();
}

void AnalyticsManager::Initialize() {
    InitializeSocial();
    IAnalyticsService& analytics = OutsideServices::Analytics();
    analytics.Initialize();
    if (!WasAnalyticsAlreadyLaunched()) {
        // A failed save is only logged: the first-launch event still goes out, and the next run
        // counts as a first launch again.
        SetWasAnalyticsAlreadyLaunched(true);
        analytics.SendDesignEvent("app_first_launch");
    }
    // A first run sends both events, a later run just this one.
    analytics.SendDesignEvent("app_launch");
}

void AnalyticsManager::InitializeSocial() {
    ISocialService& social = OutsideServices::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        _isInitialized = true;
        return;
    }
    // The SDK may complete after this service is gone.
    Engine::Ref<AnalyticsManager> self(this);
    // The callback enters this method again. If the service now reports ready, the branch above
    // activates the app; if not, it is asked once more.
    social.Initialize([self] {
        if (AnalyticsManager* manager = self.Get()) manager->InitializeSocial();
    });
}

bool AnalyticsManager::WasAnalyticsAlreadyLaunched() const {
    // A missing key reads as 0 and so means not launched yet.
    return Zarvik::Framework::Prefs().GetInt(LaunchedKey, 0) == 1;
}

void AnalyticsManager::SetWasAnalyticsAlreadyLaunched(bool value) {
    if (!Zarvik::Framework::Prefs().SetInt(LaunchedKey, value ? 1 : 0))
        Engine::Log::Error("Preference '{}' could not be saved", LaunchedKey);
}

// Level 3 is named "level_3" in all three methods; the status tells the events apart.
void AnalyticsManager::SendStartLevel(int levelNumber) {
    OutsideServices::Analytics().SendProgressionEvent(ProgressionStatus::Start, fmt::format("level_{}", levelNumber));
}
void AnalyticsManager::SendFailLevel(int levelNumber) {
    OutsideServices::Analytics().SendProgressionEvent(ProgressionStatus::Fail, fmt::format("level_{}", levelNumber));
}
void AnalyticsManager::SendCompleteLevel(int levelNumber) {
    OutsideServices::Analytics().SendProgressionEvent(ProgressionStatus::Complete,
                                                      fmt::format("level_{}", levelNumber));
}

}  // namespace Orvel
