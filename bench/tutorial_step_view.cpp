// A frame of the tutorial's step view over an anchor that moves every frame: the box and the arrow
// are placed again each time. The "allocs_per_frame" counter must stay 0.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/text/text_manager.h"
#include "core/text/text_resources.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/view/tutorial_step_controller.h"
#include "tutorial/view/tutorial_view_templates.h"
#include "ui/tooltip_core.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace {

using namespace qm;
using engine::allocation_counter::allocations;

// The step's text, so that its box shows and is placed.
struct StepText {
    // Temporary folder owned by this object: made in the constructor and deleted in the
    // destructor.
    std::filesystem::path folder;
    // Writes a one-entry translation file and loads it, so that the key tuto_follow resolves to
    // real text. The steps depend on their order: the file must exist and the resource folder must
    // be set before loadTranslation reads it.
    StepText() {
        // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-step-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(folder / "Languages");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before it is loaded.
        std::ofstream(folder / "Languages" / "English.json")
            << R"([{"key": "tuto_follow", "text": "Drag this card onto the field"}])";
        TextResources::setFolder(folder);
        TextManager::reset();
        TextManager::loadTranslation(LoadFrom::Local);
    }
    // Puts the text state back, then deletes the folder. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~StepText() {
        TextManager::reset();
        TextResources::setFolder({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void stepOverMovingAnchor(benchmark::State& state, bool wholeFrame) {
    // Declared before the engine, so it is destroyed after it and the text outlives the view.
    StepText text;
    engine::Engine engine;
    engine::ManualClock& clock = engine.useManualClock();
    registerTutorialViewTemplates();
    engine::GameObject* screen = engine::UiFactory::canvas("Screen");
    engine::GameObject* anchor = engine::UiFactory::object("Anchor", screen, {100.f, 50.f});
    auto* tag = anchor->addComponent<TutorialWidgetUI>();
    tag->widget = TutorialWidget::HAND_CARD;
    engine::GameObject* made = engine.instantiate(TutorialManager::kStepViewTemplate,
                                                  engine::UiFactory::canvas("Steps"));
    auto* view = made->getComponent<TutorialStepController>();
    auto step = std::make_shared<TutorialStep>();
    step->widget = TutorialWidget::HAND_CARD;
    step->textKey = "tuto_follow";
    step->location = TutorialTextLocation::ABOVE_RIGHT;
    step->showArrow = true;
    view->show(step, anchor, {});
    // Ten frames run before counting starts, so first-time layout and buffer growth stay out of
    // the counter.
    for (int i = 0; i < 10; ++i)
        engine.step(1.0 / 60.0);
    // Without a visible box the loop would time a view that places nothing, so the run is reported
    // as an error instead.
    if (!view->textBox() || !view->textBox()->gameObject().activeSelf()) {
        state.SkipWithError("the step's box does not show");
        return;
    }

    float x = 0.f;
    const long before = allocations.load();
    for (auto _ : state) {
        // Moves 3 units per iteration and wraps: 600 is not above the limit, so x reaches 603 and
        // then jumps to -600. The anchor is therefore at a new place in each iteration.
        x = x > 600.f ? -600.f : x + 3.f;
        anchor->transform().setLocalPosition({x, -300.f, 0.f});
        if (wholeFrame) {
            clock.tick(1.0 / 60.0);
            engine.frame();
        } else {
            view->update();
        }
    }
    // The difference spans the whole loop, so allocations made by moving the anchor count too.
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}

// The view's own per-frame work: following the anchor.
void BM_StepViewFollowsAMovingAnchor(benchmark::State& state) {
    stepOverMovingAnchor(state, false);
}
BENCHMARK(BM_StepViewFollowsAMovingAnchor)->Unit(benchmark::kMicrosecond);

// The whole engine frame with the step showing (layout and canvases included).
void BM_FrameWithAStepOverAMovingAnchor(benchmark::State& state) {
    stepOverMovingAnchor(state, true);
}
BENCHMARK(BM_FrameWithAStepOverAMovingAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
