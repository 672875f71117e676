#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where the game keeps what it writes (preferences, analytics events).
class DataFolder {
public:
    struct Result {
        std::filesystem::path path;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Pure choice: the override if given, else $XDG_DATA_HOME/vorn (absolute values
    // only, as the base-directory rules require), else <home>/.local/share/vorn.
    // Empty when nothing is usable.
    static std::filesystem::path Choose(const std::string& overrideDir, const std::string& xdgDataHome,
                                        const std::string& home);

    // Choose() from the environment (home falls back to the password database),
    // then create the folder with its parents.
    static Result Resolve(const std::string& overrideDir = {});
};

}  // namespace Engine
