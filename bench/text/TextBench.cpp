// What a name tag's text costs: shaping a name the first time (fallback, bidi, HarfBuzz),
// laying out the kept shaping every frame, and fitting a long name with an ellipsis.
#include "engine/render/FontLibrary.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

const char* const kNames[] = {"Bramble", "\u0645\u062D\u0645\u062F \u0633\u0644\u0627\u0645",
                              "\u5C0F\u660E\u7684\u8F66", "Kai \U0001F600\U0001F3C1"};

// A name never seen before, as when a tag's text changes: every call shapes anew.
void BM_ShapeNewName(benchmark::State& state) {
    FontLibrary fonts;
    const std::string name = kNames[state.range(0)];
    fonts.MeasureText(name, 28.0f, FontStyle::Bold);  // faces loaded outside the loop
    std::uint64_t n = 0;
    for (auto _ : state) {
        const ShapedLine& line = fonts.Shape(name + std::to_string(n++ % 100000), FontStyle::Bold);
        benchmark::DoNotOptimize(line.width);
    }
    state.SetLabel(name);
}
BENCHMARK(BM_ShapeNewName)->DenseRange(0, 3);

// One tag's text each frame: the kept shaping, placed into glyph quads.
void BM_LayoutKeptName(benchmark::State& state) {
    FontLibrary fonts;
    UiText text;
    text.text = kNames[state.range(0)];
    text.pixelSize = 28.0f;
    text.style = FontStyle::Bold;
    text.boxSize = {260, 40};
    std::vector<GlyphQuad> quads;
    fonts.Layout(text, quads);
    const std::uint64_t shaped = fonts.LinesShaped();
    for (auto _ : state) {
        quads.clear();
        fonts.Layout(text, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    if (fonts.LinesShaped() != shaped) state.SkipWithError("a kept line was shaped again");
    state.SetLabel(text.text);
}
BENCHMARK(BM_LayoutKeptName)->DenseRange(0, 3);

// A name too wide for its tag, cut once when the tag gets it.
void BM_FitLongName(benchmark::State& state) {
    FontLibrary fonts;
    const std::string name = std::string(kNames[state.range(0)]) + kNames[state.range(0)] + kNames[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(fonts.FitToWidth(name, 160.0f, 28.0f, FontStyle::Bold));
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_FitLongName)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
