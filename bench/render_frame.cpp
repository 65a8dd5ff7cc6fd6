// The renderer on the 1,000-object screen at 1280 x 720, off-screen in software (CI has no
// GPU): a changed frame (every graphic dirty: layout, meshes, draw list, one raycast, the
// draw), an unchanged one (its "glyphs" counter: glyphs rasterised by the second frame, 0
// when the atlas serves them all; "kept": the share of its frames that drew nothing, the
// picture being the one already drawn), 300 labels of 200 characters laid out again with the
// FreeType metric, and a frame of 200 card texts with eight inline icons each, drawn from a
// text sprite sheet (argument 1) or as plain quads without one (argument 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_metrics.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text_sprite_sheet.h"
#include "render/free_type_fonts.h"
#include "engine/ui/ui_factory.h"
#include "render/offscreen_renderer.h"
#include "ui_screen.h"

namespace qm::engine {
namespace {

struct RenderedScreen {
    // Labels measure with FreeType, as in the program, from the first layout on.
    struct Metric {
        Metric() { FontMetrics::setStandard(&render::FreeTypeFonts::system()); }
        ~Metric() { FontMetrics::setStandard(nullptr); }
    } metric;
    UiScreen screen{1280, 720};
    render::OffscreenRenderer target{1280, 720};

    RenderedScreen() {
        // The icons' sprite gets pixels, so that it uploads and draws as a texture.
        auto pixels = std::make_shared<std::vector<std::uint8_t>>(64 * 64 * 4, 200);
        for (Graphic* g : screen.graphics)
            if (auto* image = dynamic_cast<Image*>(g); image && image->sprite())
                image->sprite()->texture->rgba = pixels;
        target.render(screen.engine);
    }
    void frame() {
        screen.frame();
        target.render(screen.engine);
    }
};

void BM_RenderFrameAllDirty(benchmark::State& state) {
    RenderedScreen s;
    for (auto _ : state) {
        for (Graphic* g : s.screen.graphics)
            g->setVerticesDirty();
        s.frame();
    }
    state.counters["objects"] = static_cast<double>(s.screen.graphics.size());
}
BENCHMARK(BM_RenderFrameAllDirty)->Unit(benchmark::kMillisecond);

void BM_RenderFrameUnchanged(benchmark::State& state) {
    RenderedScreen s;
    s.frame();
    const std::uint64_t before = s.target.renderer()->glyphsRasterised();
    s.frame();
    state.counters["glyphs"] = static_cast<double>(s.target.renderer()->glyphsRasterised() - before);
    const std::uint64_t kept = s.target.renderer()->stats().kept;
    for (auto _ : state)
        s.frame();
    state.counters["items"] = static_cast<double>(s.target.renderer()->stats().items);
    state.counters["kept"] = static_cast<double>(s.target.renderer()->stats().kept - kept) /
                             static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_RenderFrameUnchanged)->Unit(benchmark::kMillisecond);

void BM_Relayout300LabelsFreeType(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        std::string text = "Deal <b>" + std::to_string(i % 9) + "</b> damage to each enemy ally. ";
        while (text.size() < 200)
            text += "When it dies, draw a card. ";
        text.resize(200);
        texts.push_back(text);
    }
    TextSettings s;
    s.metrics = &render::FreeTypeFonts::system();
    s.fontSize = 20;
    s.width = 300;
    s.height = 400;
    s.truncate = true;
    std::vector<TextLayout> layouts(texts.size());
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.size(); ++i) {
            layouts[i].build(texts[i], s);
            benchmark::DoNotOptimize(layouts[i].lines().data());
        }
    state.counters["labels"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_Relayout300LabelsFreeType)->Unit(benchmark::kMillisecond);

void BM_RenderInlineIcons(benchmark::State& state) {
    FontMetrics::setStandard(&render::FreeTypeFonts::system());
    Engine engine;
    engine.useManualClock();
    engine.screen().setSize(1280, 720);
    GameObject* canvas = UiFactory::canvas("Canvas", {1280.f, 720.f});
    auto sheet = std::make_shared<TextSpriteSheet>("icons");
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 192;
    // Each 64-pixel icon an opaque disc on a clear ground, as the sample set's icons are.
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 192; ++x) {
            const int dx = x % 64 - 32, dy = y % 64 - 32;
            const std::uint8_t a = dx * dx + dy * dy < 30 * 30 ? 255 : 0;
            pixels->insert(pixels->end(), {200, 120, 60, a});
        }
    texture->rgba = pixels;
    const char* names[] = {"Power", "Health", "Mana", "Blood", "Gold", "Shards", "Rare", "Epic", "Order"};
    for (int i = 0; i < 9; ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = names[i];
        sprite->texture = texture;
        sprite->rect = {static_cast<float>(i % 3 * 64), static_cast<float>(i / 3 * 64), 64.f, 64.f};
        sheet->add(sprite);
    }
    for (int i = 0; i < 200; ++i) {
        std::string text = "Gain";
        for (int k = 0; k < 8; ++k)
            text += " " + std::to_string(k) + " <sprite name=\"" + names[(i + k) % 9] + "\">";
        Text* label = UiFactory::text("Label", canvas, text, 18, {300.f, 40.f});
        UiFactory::place(label->gameObject(), {static_cast<float>(i % 4 * 310 - 465), static_cast<float>(i / 4 * 14 - 350)},
                         {300.f, 40.f});
        if (state.range(0) == 1)
            label->setSpriteSheet(sheet);
    }
    engine.step(0.02);
    render::OffscreenRenderer target{1280, 720};
    target.render(engine);
    for (auto _ : state)
        target.render(engine);
    state.counters["icons"] = 200 * 8;
    FontMetrics::setStandard(nullptr);
}
BENCHMARK(BM_RenderInlineIcons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::engine
