// Preloaded into the real game (LD_PRELOAD) to time it from outside: every buffer swap is
// stamped, and the GL draw calls and the time slept in SDL_Delay (the window's frame cap)
// between two swaps are counted. At exit one line per frame,
// "<ms since $VORN_PROBE_LAUNCH_NS> <draw calls> <ms slept>", goes to $VORN_PROBE_OUT.
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

struct SDL_Window;

namespace {

std::int64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Frame {
    std::int64_t swapNs;
    std::uint32_t drawCalls;
    std::int64_t sleptNs;
};

struct Probe {
    std::vector<Frame> frames;
    std::uint32_t drawCalls = 0;
    std::int64_t sleptNs = 0;
    std::atomic<std::thread::id> swapper{};  // only the frame loop's own sleeps count
    ~Probe() {
        const char* out = std::getenv("VORN_PROBE_OUT");
        const char* launch = std::getenv("VORN_PROBE_LAUNCH_NS");
        if (!out) return;
        const std::int64_t launchNs = launch ? std::strtoll(launch, nullptr, 10) : 0;
        std::FILE* file = std::fopen(out, "w");
        if (!file) return;
        for (const Frame& f : frames)
            std::fprintf(file, "%.3f %u %.3f\n", static_cast<double>(f.swapNs - launchNs) * 1e-6, f.drawCalls,
                         static_cast<double>(f.sleptNs) * 1e-6);
        std::fclose(file);
    }
} g_probe;

// libepoxy hands GL out through global function pointers that resolve themselves on first
// use; each is swapped for a counting one once it points at the driver.
template <class Fn> struct Counted {
    const char* symbol;
    Fn* slot = nullptr;
    Fn real = nullptr;
};

// The GL entry points' own signatures: GLenum and GLsizei are unsigned and int.
using DrawArraysFn = void (*)(unsigned, int, int);
using DrawElementsFn = void (*)(unsigned, int, unsigned, const void*);
using DrawArraysInstancedFn = void (*)(unsigned, int, int, int);
using DrawElementsInstancedFn = void (*)(unsigned, int, unsigned, const void*, int);

Counted<DrawArraysFn> g_drawArrays{"epoxy_glDrawArrays"};
Counted<DrawElementsFn> g_drawElements{"epoxy_glDrawElements"};
Counted<DrawArraysInstancedFn> g_drawArraysInstanced{"epoxy_glDrawArraysInstanced"};
Counted<DrawElementsInstancedFn> g_drawElementsInstanced{"epoxy_glDrawElementsInstanced"};

void DrawArrays(unsigned mode, int first, int count) {
    ++g_probe.drawCalls;
    g_drawArrays.real(mode, first, count);
}
void DrawElements(unsigned mode, int count, unsigned type, const void* indices) {
    ++g_probe.drawCalls;
    g_drawElements.real(mode, count, type, indices);
}
void DrawArraysInstanced(unsigned mode, int first, int count, int instances) {
    ++g_probe.drawCalls;
    g_drawArraysInstanced.real(mode, first, count, instances);
}
void DrawElementsInstanced(unsigned mode, int count, unsigned type, const void* indices, int instances) {
    ++g_probe.drawCalls;
    g_drawElementsInstanced.real(mode, count, type, indices, instances);
}

// A pointer still at libepoxy's resolver would overwrite the counter on its first call, so a
// slot is taken only once it points into the driver.
bool Resolved(void* function) {
    Dl_info info{};
    return dladdr(function, &info) != 0 && info.dli_fname && !std::strstr(info.dli_fname, "libepoxy");
}

template <class Fn> void Hook(Counted<Fn>& counted, Fn counter) {
    if (!counted.slot) counted.slot = static_cast<Fn*>(dlsym(RTLD_DEFAULT, counted.symbol));
    if (!counted.slot || *counted.slot == counter || !Resolved(reinterpret_cast<void*>(*counted.slot))) return;
    counted.real = *counted.slot;
    *counted.slot = counter;
}

void HookAll() {
    Hook(g_drawArrays, &DrawArrays);
    Hook(g_drawElements, &DrawElements);
    Hook(g_drawArraysInstanced, &DrawArraysInstanced);
    Hook(g_drawElementsInstanced, &DrawElementsInstanced);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    g_probe.frames.push_back({NowNs(), g_probe.drawCalls, g_probe.sleptNs});
    g_probe.drawCalls = 0;
    g_probe.sleptNs = 0;
    g_probe.swapper = std::this_thread::get_id();
    HookAll();
}

extern "C" __attribute__((visibility("default"))) void SDL_Delay(std::uint32_t ms) {
    using Delay = void (*)(std::uint32_t);
    static const auto real = reinterpret_cast<Delay>(dlsym(RTLD_NEXT, "SDL_Delay"));
    const std::int64_t start = NowNs();
    real(ms);
    if (std::this_thread::get_id() == g_probe.swapper) g_probe.sleptNs += NowNs() - start;
}
