// One frame of the battle screen over a full board: both champions, six allies a side, each
// flying with dodge and a doubled strength, eight cards in the player's hand and eight card backs
// in the opponent's, both piles, ten lasting effects and a sorcery dragged with its arrow. Measured: the engine's
// step (input, layout, effects, moves) and the same frame drawn off-screen at 1920 x 1080. The
// counters give the allocations of a stepped frame and the effects playing.
#include <benchmark/benchmark.h>

#include "battle/flow/actions/action_update_status.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/board/card_pile.h"
#include "battle/view/board/user_hand_base.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/input/battle_drag_gestures.h"
#include "battle/view/input/battle_input_manager.h"
#include "core/user/user.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_factory.h"
#include "render/offscreen_renderer.h"

namespace qm {
namespace {

constexpr int kAllies = 6;
constexpr int kHandCards = 8;
// Effect i goes to slot 1 + i / 2 of alternating sides, so ten of them cover slots 1 to 5 on both;
// more than 12 would reach past the six allies' slots.
constexpr int kEffects = 10;

// Field keys run from 1 to kAllies, odd slots holding an imp and even ones an ogre, while hand
// keys run from 0. The constructor relies on both ranges when it indexes the built board.
Json fullBoard() {
    Json spec = Json::object();
    for (const char* side : {"a", "b"})
        for (int i = 1; i <= kAllies; ++i)
            spec[side]["field"][std::to_string(i)] = {{"card", i % 2 ? "ally_imp" : "ally_ogre"}};
    // The ids are fixed because the constructor finds the card to drag by "hand0", the one bolt in
    // the hand.
    for (int i = 0; i < kHandCards; ++i)
        spec["a"]["hand"][std::to_string(i)] = {{"card", i == 0 ? "spell_bolt" : "ally_imp"},
                                                {"id", "hand" + std::to_string(i)}};
    return spec;
}

// Members are destroyed in reverse order, so the gesture goes first and the engine last. The
// engine has to outlive the rest, since the screen is a plain pointer to a component instantiated
// through it.
struct FullBoard {
    engine::Engine engine;
    fixture::Board board = fixture::makeBoard(fullBoard());
    BattleScreen* screen = nullptr;
    std::shared_ptr<BattleDragDraggableGesture> drag;

    FullBoard() {
        engine.useManualClock();
        engine.screen().setSize(1920, 1080);
        engine::GameObject* canvas = engine::UiFactory::canvas("Canvas", {1920.f, 1080.f});
        // Side a becomes the current user, which is why side b is reached through refs->opponent
        // further down.
        User::currentUserId = board.a->userId();
        registerBattleScreenTemplate();
        screen = engine.instantiate(BattleScreen::TEMPLATE, canvas)->getComponent<BattleScreen>();
        screen->create(board.battle);
        for (GameUser* side : {board.a, board.b})
            for (int i = 1; i <= kAllies; ++i) {
                // The cast gives null for an empty slot or a card of another type, and such a slot
                // is skipped.
                const auto card = std::dynamic_pointer_cast<CardInstanceAttack>(
                    side->slots[static_cast<std::size_t>(i)]->card);
                if (!card)
                    continue;
                card->flight = true;
                card->dodgeProbability = 10;
                card->strengthRate = 2;
                // A view is made only if none is registered under this id, so a card never gets a
                // second one here.
                if (!screen->cards->GetCardViewByInstanceId(card->id))
                    screen->GetNewCard(*card, board.battle->getSlotSlotType(side), i, true, true);
                // The fields above were written straight to the card without running an action, so
                // its icons and effects are refreshed by an explicit call.
                ActionUpdateStatus::updateStatusIconAndEffects(screen, card->id, *card, side);
            }
        for (int i = 0; i < kHandCards; ++i)
            screen->GetNewCard(*board.a->cardsInHand[static_cast<std::size_t>(i)]->card,
                               board.battle->getHandSlotType(board.a), i, true, true);
        // The opponent's hand: a card back from its pile in each cell, the cells open.
        BattleViewUserReferences& opponent = *screen->refs->opponent;
        for (int i = 0; i < kHandCards; ++i) {
            BattleDropZone* zone =
                screen->slots->GetDropZone(board.battle->getHandSlotType(board.b), i);
            // Without a pile there is no back to draw, and the cell stays empty; the "card backs"
            // counter would show the difference.
            BattleCardBack* back = opponent.cardPile ? opponent.cardPile->drawOne() : nullptr;
            if (!zone || !back)
                continue;
            // The function returned for the cell is called once with 1 instead of being driven
            // over several frames, and before the back is dropped in.
            if (HandView* hand = opponent.hand())
                if (auto open = hand->prepareToDisplay(*zone))
                    open(1.f);
            zone->DropObject(back->gameObject());
        }
        BattleEffectsManager& effects = *screen->refs->effectsManager;
        for (int i = 0; i < kEffects; ++i) {
            // For example, i = 0 is a shield on the player's slot 1, i = 1 a freeze on the
            // opponent's slot 1, and i = 9 a freeze on the opponent's slot 5.
            BattleViewUserReferences& side = *screen->refs->getUserRefs(i % 2 == 0);
            effects.playEffectAtPosition(nullptr, i % 2 ? "Status/FREEZE" : "Status/SHIELD",
                                         &side.slots[static_cast<std::size_t>(1 + i / 2)]->gameObject(),
                                         true, BattleViewLayer::FIELD);
        }
        // Layout runs inside the step, so this must come before the slot's screen rectangle is
        // read for the pointer.
        engine.step(0.02);
        // The sorcery dragged over the opponent's fourth slot, with its arrow.
        BattleDraggable* bolt = screen->cards->GetDraggableByInstanceId("hand0");
        bolt->setDragAllowed(true, std::nullopt);
        // Any enemy slot accepts the bolt, whatever card lies there, so the drag's target does not
        // hang on the battle's own rules.
        bolt->dragValidationCallBack = [](const DropZone& zone) {
            return zone.DropType == ZoneType::EnemySlot;
        };
        engine::Rect r;
        engine.canvases().screenRectOf(screen->refs->opponent->slots[4]->gameObject(), r);
        const engine::Vector2 at = r.center();
        BattlePointerData pointer{0, {at.x, at.y, 0.f}};
        // The gesture is kept in a member so that the benchmark can read showingArrow after its
        // last frame. The pointer is not moved again, so the measured frames hold a still drag.
        drag = std::make_shared<BattleDragDraggableGesture>(*screen, pointer, pointer, *bolt);
        screen->refs->inputManager->startGesture(drag);
        // Past the first frames: the effects' and the arrow's first showing.
        for (int i = 0; i < 30; ++i)
            engine.step(1.0 / 60);
    }
    std::size_t playing() const { return screen->refs->effectsManager->playingCount(); }
    // The search covers everything below the opponent's object, not the hand cells alone.
    std::size_t cardBacks() const {
        return screen->refs->opponent->gameObject().getComponentsInChildren<BattleCardBack>().size();
    }
};

// The library may call this several times with growing iteration counts, and each call builds a
// new board outside the timed loop.
void BM_FullBoardFrame(benchmark::State& state) {
    FullBoard board;
    long frames = 0;
    // Read after the board is built, so its setup and warm-up frames are left out of the average.
    const long before = engine::allocation_counter::allocations.load();
    for (auto _ : state) {
        board.engine.step(1.0 / 60);
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(engine::allocation_counter::allocations.load() - before) /
        static_cast<double>(frames);
    state.counters["effects playing"] = static_cast<double>(board.playing());
    // Together with the effect and card back counts, this shows whether the board was still
    // complete when the run ended.
    state.counters["arrow"] = board.drag->showingArrow ? 1 : 0;
    state.counters["card backs"] = static_cast<double>(board.cardBacks());
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_FullBoardFrameRendered(benchmark::State& state) {
    FullBoard board;
    render::OffscreenRenderer target(1920, 1080);
    // One frame is drawn before the loop, so that what the renderer sets up on first use is not
    // timed.
    target.render(board.engine);
    for (auto _ : state) {
        board.engine.step(1.0 / 60);
        target.render(board.engine);
    }
    state.counters["effects playing"] = static_cast<double>(board.playing());
}
BENCHMARK(BM_FullBoardFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
