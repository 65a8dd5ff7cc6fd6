#pragma once
// Test support for the battle input: the battle screen fixture with a started battle whose hand
// cards have views, and a finger driven through the engine at the screen points of real board
// objects, one frame of kDt per event.
#include <string>

#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/engine.h"
#include "engine/ui/canvas_system.h"

namespace qm::testing {

class BattleInputTest : public BattleScreenTest {
  protected:
    static constexpr double kDt = 0.02;

    // Mana and blood to spare; an imp, an ogre and a bolt in the hand; an imp of the player's in
    // field slot 1 and an ogre of the opponent's in slot 3.
    static Json handAndField() {
        return Json::parse(R"({"a": {"champion": {"set": {"manaCurrent": 9, "skillCurrent": 9}},
            "hand": {"0": {"card": "ally_imp", "id": "imp"}, "1": {"card": "ally_ogre", "id": "ogre"},
                     "2": {"card": "spell_bolt", "id": "bolt"}},
            "field": {"1": {"card": "ally_imp", "id": "mine"}}},
            "b": {"field": {"3": {"card": "ally_ogre", "id": "foe"}}}})");
    }

    // The battle of `spec` started, the hand's cards shown in their slots, the moves refreshed.
    void startBattle(const Json& spec) {
        idleOpponents();
        build(spec);
        frames(1);
        const auto show = [this](const auto& list, SlotType type) {
            for (const auto& slot : list)
                if (slot && slot->card && !cards().GetCardViewByInstanceId(slot->card->id))
                    screen->GetNewCard(*slot->card, type, slot->slot, true, true);
        };
        show(board.a->cardsInHand, board.battle->getHandSlotType(board.a));
        for (GameUser* user : {board.a, board.b})
            show(user->slots, board.battle->getSlotSlotType(user));
        screen->refreshMoves();
        step(2);
    }

    BattleInputManager& input() const { return *refs().inputManager; }
    std::string gesture() const {
        const auto& g = input()._currentGesture;
        return g ? g->getLogName() : "none";
    }
    engine::Vector2 centre(const engine::GameObject& object) {
        engine::Rect r;
        EXPECT_TRUE(world.engine.canvases().screenRectOf(object, r)) << object.name();
        return r.center();
    }
    engine::Vector2 centre(const engine::Component& c) { return centre(c.gameObject()); }
    CardBattleRefs* view(const std::string& slotName) {
        const auto card = board.slot(slotName)->card;
        return card ? cards().GetCardViewByInstanceId(card->id) : nullptr;
    }
    BattleDraggable* draggable(const std::string& slotName) {
        const auto card = board.slot(slotName)->card;
        return card ? cards().GetDraggableByInstanceId(card->id) : nullptr;
    }
    engine::Vector2 fieldPoint(bool player, int index) {
        return centre(*side(player).slots[static_cast<std::size_t>(index)]);
    }

    // Frames until `done` holds, at most ten seconds (the battle's start and pauses run first).
    template <class F>
    void settle(F done) {
        for (int i = 0; i < 500 && !done(); ++i)
            step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.engine.step(kDt);
    }
    void down(engine::Vector2 p, int finger = 0) {
        world.engine.pointer().touchDown(finger, p);
        step();
    }
    void move(engine::Vector2 p, int finger = 0) {
        world.engine.pointer().touchMove(finger, p);
        step();
    }
    void up(int finger = 0) {
        world.engine.pointer().touchUp(finger);
        step();
    }
    // Down, the moves in `steps` frames, up.
    void drag(engine::Vector2 from, engine::Vector2 to, int steps = 6) {
        down(from);
        for (int i = 1; i <= steps; ++i)
            move(engine::Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        up();
    }
    void tap(engine::Vector2 p) {
        down(p);
        up();
    }
};

}  // namespace qm::testing
