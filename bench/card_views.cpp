// Card views: building a small battle view against repurposing one (the side log's way), with
// the ratio of the two; and a frame of 500 idle card highlights, which must allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "battle/rules/state/fighting_cards.h"
#include "core/content/ally.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/content/spell.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/ui/ui_factory.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"
#include "ui/card_highlight.h"
#include "ui/card_view_templates.h"

namespace qm {
namespace {

using engine::allocation_counter::allocations;

// The engine is declared first and so destroyed last, after the two card instances. The factory
// and canvas are plain pointers to things created while that engine runs, and must not be used
// after it is gone.
struct Views {
    engine::Engine engine;
    CardFactory* factory = nullptr;
    engine::GameObject* canvas = nullptr;
    std::shared_ptr<CardInstance> first, second;

    // The order matters: the JSON state is reset before the new source goes in, and the templates
    // are registered before the factory is instantiated by its name. The cards come last, as their
    // JSON refers to the Lore record supplied here.
    Views() {
        engine.useManualClock();
        JsonTools::resetForTests();
        JsonTools::setEntrySource(std::make_shared<JsonTableSource>(JsonTableSource::Table{
            {"Lore", R"([{"idString": "lore_order", "name": "Order", "image": "realm_order"}])"},
            {"Rarity", R"([{"idString": "r", "starsAmount": 2, "rarity": "RARE"}])"}}));
        registerCardViewTemplates();
        factory = engine.instantiate("CardFactory")->getComponent<CardFactory>();
        canvas = engine::UiFactory::canvas("Canvas");
        first = CardInstance::BuildCardInstance("a", *card("Footman", 3, 2, 4), false);
        second = CardInstance::BuildCardInstance("b", *card("Archer", 2, 3, 1), false);
        engine.step(1.0 / 60.0);
    }
    // The entry source is global, so it is taken out again here; otherwise the tables of one
    // benchmark would still be installed when the next one starts.
    ~Views() { JsonTools::setEntrySource(nullptr); }

    // Assembles the record as JSON text and maps it like real content. The name serves as id and
    // display name and is pasted in unescaped, so it must hold no quotes or backslashes.
    // card("Footman", 3, 2, 4) gives mana 3, strength 2 and health 4; the refId "lore_order" has
    // to match the idString in the Lore table above.
    static std::shared_ptr<Ally> card(const std::string& name, int mana, int strength, int health) {
        return fromJsonText<std::shared_ptr<Ally>>(
            R"({"idString": ")" + name + R"(", "name": ")" + name + R"(", "cardType": "ALLY",
                "rarity": "RARE", "mana": )" +
            std::to_string(mana) + R"(, "strength": )" + std::to_string(strength) +
            R"(, "health": )" + std::to_string(health) +
            R"(, "_image": "art.jpg", "loreSpheres": [{"lore": {"refId": "lore_order"}}]})");
    }

    CardBattleRefs* build() { return factory->instantiateCardBattleSmall(first, canvas); }
    // The benchmark loops that call this run no engine frames, so the destroyed view is flushed by
    // hand; without that, destroyed views would pile up from one iteration to the next.
    void drop(CardBattleRefs* view) {
        engine.destroy(&view->gameObject());
        engine.flushDestroyed();
    }
};

void BM_BuildSmallBattleView(benchmark::State& state) {
    Views v;
    for (auto _ : state) {
        CardBattleRefs* view = v.build();
        benchmark::DoNotOptimize(view);
        // Teardown is kept off the clock, so the result is the cost of building alone. The view is
        // still dropped in each iteration, which keeps the canvas from filling up as the iteration
        // count grows.
        state.PauseTiming();
        v.drop(view);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSmallBattleView);

void BM_RepurposeSmallBattleView(benchmark::State& state) {
    Views v;
    CardBattleRefs* view = v.build();
    // The view is built from the first card, so the flag starts at false to pick the second. From
    // then on the two alternate, and each repurpose changes the card shown instead of setting the
    // same one again.
    bool flip = false;
    for (auto _ : state) {
        v.factory->repurposeCard(*view, flip ? v.first : v.second);
        flip = !flip;
        // The rarity effect each repurpose replaces goes at the end of a frame.
        state.PauseTiming();
        v.engine.flushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RepurposeSmallBattleView);

// Both in one run, so the ratio is printed beside them.
void BM_BuildOverRepurpose(benchmark::State& state) {
    Views v;
    using Clock = std::chrono::steady_clock;
    // This view lives through the whole run and is the one repurposed, while a second view is
    // built and dropped in each iteration.
    CardBattleRefs* kept = v.build();
    double build = 0, repurpose = 0;
    bool flip = false;
    for (auto _ : state) {
        auto t0 = Clock::now();
        CardBattleRefs* view = v.build();
        // One reading ends the build and starts the repurpose, so the two spans meet without a
        // gap. They are summed separately because the library's own timer covers both together.
        auto t1 = Clock::now();
        v.factory->repurposeCard(*kept, flip ? v.first : v.second);
        auto t2 = Clock::now();
        flip = !flip;
        build += std::chrono::duration<double>(t1 - t0).count();
        repurpose += std::chrono::duration<double>(t2 - t1).count();
        state.PauseTiming();
        // Dropping the new view also flushes whatever the repurpose left to be destroyed, as the
        // flush covers the whole engine.
        v.drop(view);
        state.ResumeTiming();
    }
    // The sums are in seconds, so this is the mean in microseconds: 0.002 s over 100 iterations
    // gives 20.
    state.counters["build_us"] = build * 1e6 / static_cast<double>(state.iterations());
    state.counters["repurpose_us"] = repurpose * 1e6 / static_cast<double>(state.iterations());
    // The ratio is taken from the two totals, not averaged over iterations; a total of zero gives
    // 0 instead of a division by zero.
    state.counters["build_over_repurpose"] = repurpose > 0 ? build / repurpose : 0;
}
BENCHMARK(BM_BuildOverRepurpose);

void BM_FrameWith500IdleHighlights(benchmark::State& state) {
    Views v;
    std::vector<CardHighlight*> highlights;
    for (int i = 0; i < 500; ++i) {
        auto* object = v.engine.createUIObject("Card", v.canvas);
        auto* h = object->addComponent<CardHighlight>();
        h->_parentOver = v.engine.createUIObject("Over", object);
        h->_parentUnder = v.engine.createUIObject("Under", object);
        // Even indexes become spells and odd ones allies, 250 of each, so both card types are
        // present in the measured frame.
        h->SetCardType(i % 2 ? CardType::ALLY : CardType::SPELL);
        highlights.push_back(h);
    }
    // Each glows once and is hidden, so the pools hold parked effects, as after a turn.
    for (auto* h : highlights)
        h->SetPulsing();
    // One frame passes between showing and hiding, so the glows are really updated once before
    // they are put away.
    v.engine.step(1.0 / 60.0);
    for (auto* h : highlights)
        h->Hide(false);
    // These frames let work left over from hiding finish before the allocation count is read.
    for (int i = 0; i < 5; ++i)
        v.engine.step(1.0 / 60.0);
    // The counter runs on from the setup, so only its growth over the loop counts: 120 allocations
    // in 60 frames would be reported as 2 per frame. The difference is taken before the counter
    // entry is made, which may itself allocate.
    const long before = allocations.load();
    for (auto _ : state)
        v.engine.step(1.0 / 60.0);
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWith500IdleHighlights);

}  // namespace
}  // namespace qm
