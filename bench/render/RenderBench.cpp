// Frame time of a race-sized scene in a real window: run under xvfb-run with SDL_VIDEODRIVER=x11.
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr glm::ivec2 kSize{720, 1280};
constexpr int kCubes = 1000;
constexpr int kUiElements = 50;

// CPU time of every thread of the process, llvmpipe's workers included: unlike wall time it
// hardly moves when other processes load the machine.
double ProcessCpuSeconds() {
    // getrusage splits CPU time into user and system parts, each in whole seconds plus
    // microseconds: 1 s and 250000 us make 1.25 s.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Members are destroyed in reverse order, so the renderer goes while its window still exists; keep
// window first.
struct Context {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

// Built on the first call and shared by both shadow settings. A failure is kept too: without a
// window the renderer stays null, and BM_Frame skips on that.
Context& Shared() {
    static Context context = [] {
        Context c;
        WindowOptions options;
        options.title = "Vorn render bench";
        options.size = kSize;
        options.resizable = false;
        // With vsync on, Swap could wait for the display and hide the cost of the frame.
        options.vsync = false;
        options.frameCapFps = 0;
        c.window = Window::Create(options);
        if (c.window) c.renderer = GlRenderer::Create();
        return c;
    }();
    return context;
}

// Four floating islands of coloured blocks seen from behind and above, as a race camera does.
RenderFrame RaceFrame(glm::vec2 screen, bool shadows) {
    RenderFrame frame;
    frame.camera =
        CameraView::Perspective({0, 14, -26}, CameraView::LookRotation({0, -0.45f, 1}), 60.0f, 0.3f, 200.0f, screen);
    frame.light.shadows = shadows;
    frame.light.shadowCentre = {0, 0, 10};
    frame.light.shadowHalfExtent = 30.0f;
    frame.fog = {true, frame.sky.horizon, 40.0f, 150.0f};
    const glm::vec4 colours[] = {
        {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.8f, 0.35f, 1}};
    const FaceMark marks[] = {FaceMark::Diamond, FaceMark::Square, FaceMark::Triangle, FaceMark::Cross};
    for (int i = 0; i < kCubes; ++i) {
        const int island = i / 250, cell = i % 250;
        const glm::vec3 origin(island % 2 == 0 ? -9.0f : 9.0f, 0.0f, island < 2 ? 0.0f : 22.0f);
        const glm::vec3 p =
            origin + glm::vec3(cell % 16 - 7.5f, static_cast<float>(cell / 160), (cell / 16) % 10 - 4.5f);
        MeshInstance cube;
        cube.model = glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(0.95f));
        cube.colour = colours[(i * 7) % 4];
        cube.mark = cell < 160 ? FaceMark::None : marks[i % 4];
        frame.meshes.push_back(cube);
    }
    for (int i = 0; i < kUiElements; ++i) {
        const glm::vec2 at(40.0f + static_cast<float>(i % 5) * 140.0f, 60.0f + static_cast<float>(i / 5) * 110.0f);
        if (i % 5 == 4) {
            UiText text;
            text.text = "Lap 2/3  " + std::to_string(i);
            text.position = at - glm::vec2(20, 20);
            text.boxSize = {120, 40};
            text.pixelSize = 28;
            frame.ui.emplace_back(text);
        } else {
            frame.ui.emplace_back(UiQuad{at + glm::vec2(40, 0), {110, 60}, {0.1f, 0.1f, 0.15f, 0.6f}});
        }
    }
    return frame;
}

void BM_Frame(benchmark::State& state) {
    Context& c = Shared();
    if (!c.renderer) {
        state.SkipWithError("no window or GL context: run under xvfb-run with SDL_VIDEODRIVER=x11");
        return;
    }
    const bool shadows = state.range(0) != 0;
    const RenderFrame frame = RaceFrame(glm::vec2(c.window->DrawableSize()), shadows);
    // Work done only on the first draws stays out of both the benchmark's clock and the CPU count,
    // which starts after this loop.
    for (int warm = 0; warm < 5; ++warm) {
        c.renderer->Draw(frame);
        c.window->Swap();
    }
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        c.window->PollEvents();
        c.renderer->Draw(frame);
        c.window->Swap();
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    // Sums all threads, so it can exceed the wall time of a frame: 0.6 s over 100 frames is 6 ms.
    state.counters["cpuMsPerFrame"] = 1e3 * cpu / static_cast<double>(state.iterations());
    // With UseRealTime below, the rate divides by wall time: 150 frames in 2 s is 75.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = c.renderer->Stats().drawCalls;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string(shadows ? "shadows" : "no shadows") +
                   ", LP_NUM_THREADS=" + (threads ? threads : "default"));
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(0)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
