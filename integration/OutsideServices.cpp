/*
 * Keeps one analytics and one social service for the whole program, each built on the first
 * request unless a setter supplied one earlier.
 */
#include "integration/OutsideServices.h"

#include "framework/core/Framework.h"
#include "integration/JsonLinesAnalyticsService.h"
#include "integration/LocalSocialService.h"

namespace Orvel {

namespace {
std::unique_ptr<IAnalyticsService> g_analytics;
std::unique_ptr<ISocialService> g_social;
}  // namespace

IAnalyticsService& OutsideServices::Analytics() {
    if (!g_analytics) {
        // Without a data folder (race-only tests) events are dropped, never written to the working folder.
        const auto& folder = Zarvik::Framework::Config().dataFolder;
        // The folder is looked up only while the default is being built, so it must be configured
        // before the first request.
        g_analytics = std::make_unique<JsonLinesAnalyticsService>(
            folder.empty() ? std::filesystem::path() : folder / JsonLinesAnalyticsService::FileName);
    }
    return *g_analytics;
}

ISocialService& OutsideServices::Social() {
    if (!g_social) g_social = std::make_unique<LocalSocialService>();
    return *g_social;
}

// The previous service is destroyed, so references to it must no longer be used; null brings back
// the default on the next request.
void OutsideServices::SetAnalytics(std::unique_ptr<IAnalyticsService> service) { g_analytics = std::move(service); }
void OutsideServices::SetSocial(std::unique_ptr<ISocialService> service) { g_social = std::move(service); }

}  // namespace Orvel
