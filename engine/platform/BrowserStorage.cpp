#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdlib>

// One copy at a time; writes made while one runs go in the next, so none is left behind.
EM_JS(void, VornCopySaveToBrowser, (), {
    const save = Module.vornSave = Module.vornSave || {running : false, again : false};
    Module.vornSaves = Module.vornSaves || 0;
    // A save that could not be read may still be there: a copy of this run's would replace it.
    if (Module.vornStorageError) return;
    const run = function() {
        save.running = true;
        save.again = false;
        FS.syncfs(
            false, function(error) {
                if (error)
                    Module.vornSaveError = String(error);
                else
                    Module.vornSaves++;
                save.running = false;
                if (save.again) run();
            });
    };
    if (save.running)
        save.again = true;
    else
        run();
});

EM_JS(char*, VornBrowserStorageFailure, (), {
    const failure = Module.vornStorageError || Module.vornSaveError;
    return failure ? allocateUTF8(String(failure)) : 0;
});
#endif

namespace Engine {

void BrowserStorage::Flush() {
#ifdef __EMSCRIPTEN__
    VornCopySaveToBrowser();
#endif
}

std::string BrowserStorage::Failure() {
#ifdef __EMSCRIPTEN__
    char* failure = VornBrowserStorageFailure();
    if (!failure) return {};
    std::string text = failure;
    std::free(failure);
    return text;
#else
    return {};
#endif
}

}  // namespace Engine
