#include "app/CommandLine.h"
#include "app/GameRun.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#ifdef VORN_BROWSER_FRAMES
#include <emscripten/emscripten.h>
#endif

namespace {

// A symlink loop or a vanished folder under the save or the assets.
int FileSystemFailure(const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "vorn: %s\n", e.what());
    return Vorn::ExitBadAssets;
}

#ifdef VORN_BROWSER_FRAMES
// The browser calls for each frame; a run that ends leaves the page on its last picture.
void BrowserFrame(void* argument) {
    auto* run = static_cast<Vorn::GameRun*>(argument);
    int code = -1;
    try {
        if (!run->Frame()) code = run->Finish();
    } catch (const std::filesystem::filesystem_error& e) {
        code = FileSystemFailure(e);
    }
    if (code < 0) return;
    emscripten_cancel_main_loop();
    delete run;
    std::printf("vorn: exited with code %d\n", code);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // A race's line reaches a pipe as it is decided, not when a buffer fills.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        auto run = std::make_unique<Vorn::GameRun>();
        if (auto exit = run->Start(argc, argv, VORN_DEFAULT_ASSETS)) return *exit;
#ifdef VORN_BROWSER_FRAMES
        // No loop of our own in a page: the browser's frames drive the run.
        emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, false);
        return 0;
#else
        while (run->Frame()) {
        }
        return run->Finish();
#endif
    } catch (const std::filesystem::filesystem_error& e) {
        return FileSystemFailure(e);
    }
}
