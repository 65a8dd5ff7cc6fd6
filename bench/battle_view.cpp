// The battle screen's effects: one frame with ten effects playing on the board and a card moving
// (the engine step, the effects' and the move's steps), the same frame drawn off-screen at
// 1920 x 1080, and a second play of a pooled effect name. The counters give the allocations of a
// frame once the effects are under way and the effect objects a pooled play creates.
#include <benchmark/benchmark.h>

#include "battle/view/battle_view_references.h"
#include "battle/view/effects/battle_effect_templates.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/effects/battle_view_animations.h"
#include "battle/flow/view/battle_view_layer.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_factory.h"
#include "render/offscreen_renderer.h"
#include "ui/battle_effect.h"

namespace qm {
namespace {

struct EffectsBoard {
    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    BattleEffectsManager* manager = nullptr;
    BattleViewAnimations* animations = nullptr;
    engine::GameObject* card = nullptr;

    EffectsBoard() {
        engine.useManualClock();
        engine.screen().setSize(1920, 1080);
        canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
        engine::GameObject* screen = engine::UiFactory::object("Battlefield", canvas, {1920.f, 1080.f});
        auto* refs = screen->addComponent<BattleViewReferences>();
        refs->DragPanel = engine::UiFactory::object("DragPanel", screen, {1920.f, 1080.f});
        registerBattleEffectTemplates(engine);
        engine::GameObject* layer = engine::UiFactory::object("Effects", screen, {1920.f, 1080.f});
        manager = layer->addComponent<BattleEffectsManager>();
        manager->refs = refs;
        animations = screen->addComponent<BattleViewAnimations>();
        animations->refs = refs;
        // Ten lasting effects over two rows of slots.
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* slot = engine::UiFactory::object("Slot", screen, {150.f, 200.f});
            slot->transform().setPosition({300.f + 160.f * (i % 5), i < 5 ? 300.f : 700.f, 0.f});
            manager->playEffectAtPosition(nullptr, i % 2 ? "Status/FREEZE" : "Status/SHIELD", slot,
                                          true, BattleViewLayer::FIELD);
        }
        card = engine::UiFactory::object("Card", screen, {150.f, 200.f});
        moveCard();
        for (int i = 0; i < 30; ++i)
            engine.step(1.0 / 60);
    }
    // A move long enough to run through every measured frame.
    void moveCard() {
        card->transform().setPosition({0.f, 0.f, 0.f});
        animations->RunAnimation(card, {1.0e7f, 0.f, 0.f}, {}, 1.f, 0.f, false);
    }
};

void BM_BattleEffectsFrame(benchmark::State& state) {
    EffectsBoard board;
    long frames = 0;
    const long before = engine::allocation_counter::allocations.load();
    for (auto _ : state) {
        board.engine.step(1.0 / 60);
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(engine::allocation_counter::allocations.load() - before) /
        static_cast<double>(frames);
    state.counters["playing"] = static_cast<double>(board.manager->playingCount());
}
BENCHMARK(BM_BattleEffectsFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleEffectsFrameRendered(benchmark::State& state) {
    EffectsBoard board;
    render::OffscreenRenderer target(1920, 1080);
    target.render(board.engine);
    for (auto _ : state) {
        board.engine.step(1.0 / 60);
        target.render(board.engine);
    }
    state.counters["playing"] = static_cast<double>(board.manager->playingCount());
}
BENCHMARK(BM_BattleEffectsFrameRendered)->Unit(benchmark::kMillisecond);

void BM_PooledEffectPlay(benchmark::State& state) {
    EffectsBoard board;
    engine::GameObject* at = board.card;
    // The name's one instance, made and back in the cache.
    BattleEffect* first = board.manager->playEffectAtPosition(nullptr, "Generic/GainMana", at, true,
                                                              BattleViewLayer::FIELD);
    if (first)
        first->hide();
    const std::size_t made = board.manager->allEffects.size();
    for (auto _ : state) {
        BattleEffect* e = board.manager->playEffectAtPosition(nullptr, "Generic/GainMana", at, true,
                                                              BattleViewLayer::FIELD);
        if (e)
            e->hide();
    }
    state.counters["objects created"] = static_cast<double>(board.manager->allEffects.size() - made);
}
BENCHMARK(BM_PooledEffectPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
