#pragma once

#include <filesystem>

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
    // the game starts with defaults). Calling it again closes the previous store.
    static void Configure(FrameworkConfig config);
    static const FrameworkConfig& Config();

    // The platform preferences store. Without Configure, an in-memory store that keeps
    // nothing between runs.
    static Engine::PrefsStore& Prefs();
    // Closes the store (a later Prefs() reopens the configured file).
    static void Shutdown();
};

}  // namespace Zarvik
