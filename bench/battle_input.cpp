// The battle input's drag over a full board: one drag step of an arrow card (the field zone
// under the pointer found among both sides' zones, the zones' colours and the card's highlight,
// the arrow following the pointer), the pointer moving between an enemy and a player slot each
// step; and the drag-enabling question on the same board, which stops at the first zone that
// accepts the card. The counters give the allocations of a step and the zones asked.
#include <benchmark/benchmark.h>

#include "battle/flow/rules_fixture.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/input/battle_drag_gestures.h"
#include "battle/view/input/battle_input_manager.h"
#include "core/user/user.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

Json fullBoard() {
    Json spec = Json::parse(R"({"a": {"hand": {"0": {"card": "spell_bolt", "id": "bolt"}}}})");
    for (const char* side : {"a", "b"})
        for (int i = 1; i <= 6; ++i)
            spec[side]["field"][std::to_string(i)] = {{"card", i % 2 ? "ally_imp" : "ally_ogre"}};
    return spec;
}

struct InputBoard {
    engine::Engine engine;
    fixture::Board board = fixture::makeBoard(fullBoard());
    BattleScreen* screen = nullptr;
    BattleDraggable* bolt = nullptr;
    std::shared_ptr<BattleDragDraggableGesture> drag;
    engine::Vector2 enemy, player;

    InputBoard() {
        engine.useManualClock();
        engine.screen().setSize(1920, 1080);
        engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
        User::currentUserId = board.a->userId();
        registerBattleScreenTemplate();
        screen = engine.instantiate(BattleScreen::TEMPLATE, canvas)->getComponent<BattleScreen>();
        screen->create(board.battle);
        screen->GetNewCard(*board.slot("aH0")->card, board.battle->getHandSlotType(board.a), 0,
                           true, true);
        engine.step(0.02);
        bolt = screen->cards->GetDraggableByInstanceId("bolt");
        bolt->setDragAllowed(true, std::nullopt);
        // Every field slot of the opponent's, the last one of the player's.
        bolt->dragValidationCallBack = [this, last = board.slot("aF6")](const DropZone& zone) {
            ++validations;
            return zone.DropType == ZoneType::EnemySlot || zone.slot == last;
        };
        enemy = centre(*screen->refs->opponent->slots[3]);
        player = centre(*screen->refs->player->slots[6]);
        BattlePointerData pointer{0, {enemy.x, enemy.y, 0.f}};
        drag = std::make_shared<BattleDragDraggableGesture>(*screen, pointer, pointer, *bolt);
        screen->refs->inputManager->startGesture(drag);
        engine.step(0.02);
    }
    engine::Vector2 centre(const engine::Component& c) {
        engine::Rect r;
        engine.canvases().screenRectOf(c.gameObject(), r);
        return r.center();
    }
    long validations = 0;
};

void BM_DragStepOverTheFullBoard(benchmark::State& state) {
    InputBoard board;
    long steps = 0;
    bool onEnemy = false;
    // Past the first switches (the arrow's effect, the zones' first colours).
    for (int i = 0; i < 100; ++i) {
        onEnemy = !onEnemy;
        const engine::Vector2 p = onEnemy ? board.enemy : board.player;
        board.drag->pressCurrentData.position = {p.x, p.y, 0.f};
        board.drag->doDrag();
    }
    const long before = engine::allocation_counter::allocations.load();
    for (auto _ : state) {
        onEnemy = !onEnemy;
        const engine::Vector2 p = onEnemy ? board.enemy : board.player;
        board.drag->pressCurrentData.position = {p.x, p.y, 0.f};
        board.drag->doDrag();
        ++steps;
    }
    state.counters["allocations/step"] =
        static_cast<double>(engine::allocation_counter::allocations.load() - before) /
        static_cast<double>(steps);
    state.counters["arrow"] = board.drag->showingArrow ? 1 : 0;
}
BENCHMARK(BM_DragStepOverTheFullBoard)->Unit(benchmark::kMicrosecond);

void BM_IsDraggablePlayable(benchmark::State& state) {
    InputBoard board;
    long calls = 0;
    board.validations = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.screen->refs->isDraggablePlayable(*board.bolt));
        ++calls;
    }
    // The player's zones come first: six refused, then the seventh accepted.
    state.counters["zones/question"] =
        static_cast<double>(board.validations) / static_cast<double>(calls);
}
BENCHMARK(BM_IsDraggablePlayable)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace qm
