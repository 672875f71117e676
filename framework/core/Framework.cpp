#include "framework/core/Framework.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

#include <memory>
#include <system_error>

namespace Zarvik {

namespace {
FrameworkConfig g_config;
std::unique_ptr<Engine::PrefsStore> g_prefs;

std::unique_ptr<Engine::PrefsStore> OpenStore() {
    if (!g_config.dataFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(g_config.dataFolder, ec);
        auto opened = Engine::PrefsStore::Open(g_config.dataFolder / Engine::PrefsStore::FileName);
        if (opened.ok()) {
            if (!opened.store->QuarantinedPath().empty())
                Engine::Log::Warning("Preferences were damaged and moved to {}; starting with defaults",
                                     opened.store->QuarantinedPath().string());
            return std::move(opened.store);
        }
        Engine::Log::Error("Preferences cannot be opened ({}); nothing will be kept this run", opened.error);
    }
    return std::move(Engine::PrefsStore::Open(":memory:").store);
}
}  // namespace

void Framework::Configure(FrameworkConfig config) {
    g_prefs.reset();
    g_config = std::move(config);
    g_prefs = OpenStore();
}

const FrameworkConfig& Framework::Config() { return g_config; }

Engine::PrefsStore& Framework::Prefs() {
    if (!g_prefs) g_prefs = OpenStore();
    return *g_prefs;
}

void Framework::Shutdown() { g_prefs.reset(); }

}  // namespace Zarvik
