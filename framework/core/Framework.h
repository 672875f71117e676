#pragma once

#include <filesystem>
#include <string>

namespace Engine {
class PrefsStore;
}

namespace Zarvik {

struct FrameworkConfig {
    // Holds the preferences file and events.jsonl; created when missing.
    std::filesystem::path dataFolder;
};

// What the app sets before InitScene loads.
class Framework {
public:
    // Opens the preferences store in the data folder (a damaged file is moved aside and
    // the game starts with defaults; a file that cannot be used is logged once and the
    // game plays on a store in memory). Calling it again closes the previous store.
    static void Configure(FrameworkConfig config);
    static const FrameworkConfig& Config();

    // The platform preferences store. Without Configure, an in-memory store that keeps
    // nothing between runs.
    static Engine::PrefsStore& Prefs();
    // Why the configured store could not be used and progress is not kept this run;
    // empty when it is kept.
    static const std::string& UnsavedReason();
    // True once after a store that keeps nothing was opened for a configured folder, so
    // the player is told a single time.
    static bool TakeUnsavedNotice();
    // Closes the store (a later Prefs() reopens the configured file).
    static void Shutdown();
};

}  // namespace Zarvik
