#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// One copy at a time; writes made while one runs go in the next, so none is left behind.
EM_JS(void, VornCopySaveToBrowser, (), {
    const save = Module.vornSave = Module.vornSave || {running : false, again : false};
    Module.vornSaves = Module.vornSaves || 0;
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
#endif

namespace Engine {

void BrowserStorage::Flush() {
#ifdef __EMSCRIPTEN__
    VornCopySaveToBrowser();
#endif
}

}  // namespace Engine
