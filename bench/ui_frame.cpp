// A screen's frame: 1,000 UI objects (600 images, 300 labels, 100 row groups in two scroll
// views), every graphic dirty, through the whole frame (layout, meshes, draw list) plus one
// raycast; the same screen unchanged; and the layout of one 200-character label.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "ui_screen.h"

namespace qm::engine {
namespace {

void BM_UiFrameAllDirty(benchmark::State& state) {
    UiScreen screen;
    for (auto _ : state) {
        for (Graphic* g : screen.graphics)
            g->setVerticesDirty();
        screen.frame();
    }
    state.counters["objects"] = static_cast<double>(screen.graphics.size());
}
BENCHMARK(BM_UiFrameAllDirty)->Unit(benchmark::kMicrosecond);

void BM_UiFrameUnchanged(benchmark::State& state) {
    UiScreen screen;
    for (auto _ : state)
        screen.frame();
}
BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_LabelLayout200(benchmark::State& state) {
    std::string text = "Deal <b>2</b> damage to <color=#FF8800>each</color> enemy ally. ";
    while (text.size() < 200)
        text += "When it dies, draw a card. ";
    text.resize(200);
    TextSettings s;
    s.fontSize = 20;
    s.width = 300;
    s.height = 400;
    s.truncate = true;
    TextLayout layout;
    for (auto _ : state) {
        layout.build(text, s);
        benchmark::DoNotOptimize(layout.lines().data());
    }
}
BENCHMARK(BM_LabelLayout200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::engine
