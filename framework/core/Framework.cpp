#include "framework/core/Framework.h"

#include "engine/core/Log.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/PrefsStore.h"

#include <memory>
#include <system_error>
#include <utility>

namespace Zarvik {

namespace {
FrameworkConfig g_config;
std::unique_ptr<Engine::PrefsStore> g_prefs;
std::string g_unsavedReason;
bool g_unsavedNoticePending = false;

// Clears the unsaved state first, so the reason and notice describe the latest opening only. An
// empty dataFolder is a chosen in-memory run and sets neither.
std::unique_ptr<Engine::PrefsStore> OpenStore() {
    g_unsavedReason.clear();
    g_unsavedNoticePending = false;
    if (g_config.dataFolder.empty()) return Engine::PrefsStore::OpenInMemory();
    std::error_code ec;
    // The error_code overload does not throw; ec is not read, so the result of Open decides what
    // happens next.
    std::filesystem::create_directories(g_config.dataFolder, ec);
    const auto file = g_config.dataFolder / Engine::PrefsStore::FileName;
    auto opened = Engine::PrefsStore::Open(file);
    if (opened.ok()) {
        if (const auto& moved = opened.store->QuarantinedPath(); !moved.empty())
            Engine::Log::Warning("Preferences file {} is damaged ({}); moved to {}, starting with defaults",
                                 file.string(), opened.store->Damage(), moved.string());
        return std::move(opened.store);
    }
    g_unsavedReason = opened.error;
    g_unsavedNoticePending = true;
    Engine::Log::Error("{}; playing on without it, progress will not be kept this run", opened.error);
    return Engine::PrefsStore::OpenInMemory(file);
}
}  // namespace

void Framework::Configure(FrameworkConfig config) {
    // The old store is closed before the new one opens, since both may use the same file.
    g_prefs.reset();
    g_config = std::move(config);
    g_prefs = OpenStore();
}

const FrameworkConfig& Framework::Config() { return g_config; }

Engine::PrefsStore& Framework::Prefs() {
    if (!g_prefs) g_prefs = OpenStore();
    return *g_prefs;
}

namespace {
// A store that opened may refuse a write later on, and from then on keeps nothing either;
// in a browser, so does a page whose storage would not load or take the copies.
void NoteWriteFailure() {
    if (g_prefs && g_unsavedReason.empty() && !g_prefs->WriteFailure().empty()) {
        g_unsavedReason = "Cannot write preferences file " + g_prefs->Path().string() + ": " + g_prefs->WriteFailure();
        g_unsavedNoticePending = true;
    }
    if (g_unsavedReason.empty() && !g_config.dataFolder.empty()) {
        if (std::string lost = Engine::BrowserStorage::Failure(); !lost.empty()) {
            g_unsavedReason =
                "The browser's storage cannot keep the save in " + g_config.dataFolder.string() + ": " + lost;
            g_unsavedNoticePending = true;
            Engine::Log::Error("saving: failed ({}); playing on in memory, progress will not be kept this run",
                               g_unsavedReason);
        }
    }
}
}  // namespace

const std::string& Framework::UnsavedReason() {
    NoteWriteFailure();
    return g_unsavedReason;
}

bool Framework::TakeUnsavedNotice() {
    NoteWriteFailure();
    return std::exchange(g_unsavedNoticePending, false);
}

// g_config survives, which lets a later Prefs() reopen the same file.
void Framework::Shutdown() { g_prefs.reset(); }

}  // namespace Zarvik
